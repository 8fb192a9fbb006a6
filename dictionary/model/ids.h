#pragma once

#include <cstdint>

#include "physdb/schema/model_stream.h"

namespace dictdriver {

// Given to the constructor of a model object, it stands for the dictionary's next id.
inline constexpr uint32_t kNewID = 0;

inline constexpr uint32_t kDefaultViewID = 1;

}  // namespace dictdriver
