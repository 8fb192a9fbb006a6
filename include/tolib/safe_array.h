#pragma once

#include <cstdint>
#include <optional>

#include "dictdriver/automation.h"

namespace dictdriver {

// No answer unless the array has exactly one dimension.
constexpr std::optional<uint32_t> GetSafeArrayElementCount(const SAFEARRAY* array) {
  if (!array || array->dimensions != 1) return std::nullopt;
  return array->count;
}

}  // namespace dictdriver
