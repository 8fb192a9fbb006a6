// The driver speaks UTF-16, and the terminal UTF-8. Malformed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace dictread {

void AppendUtf8(std::string& out, std::u16string_view text);

// Null counts as empty.
std::string ToUtf8(const char16_t* text);

std::u16string ToUtf16(std::string_view text);

}  // namespace dictread
