#pragma once

#include <cstdint>

namespace dictdriver {

// Given to the constructor of a model object, it stands for the dictionary's next id.
inline constexpr uint32_t kNewID = 0;

// For an object whose id means nothing, or is about to be read: it spends none of the dictionary's.
inline constexpr uint32_t kProvisionalID = 1;

inline constexpr uint32_t kDefaultViewID = 1;

}  // namespace dictdriver
