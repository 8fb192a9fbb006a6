#pragma once

#include <cstddef>
#include <string_view>

namespace dictread {

// How far a typed name is from a name: each letter left out, added, changed, or swapped with its neighbour
// counts one, and letter case counts nothing.
size_t TypingDistance(std::string_view typed, std::string_view name);

// Whether a person who typed `typed` probably meant `name`: a slip of one letter in a short name, of one in
// three in a longer one.
bool IsNear(std::string_view typed, std::string_view name);

}  // namespace dictread
