#pragma once

#include <algorithm>
#include <cstdint>

#include "formula/core/limits.h"

namespace dictdriver {

// Sizes are bytes of UTF-16 with the terminator. They are worked out in 64 bits and then clamped.
inline constexpr int64_t kCharacterSize = sizeof(char16_t);
inline constexpr uint32_t kEmptyTextSize = kCharacterSize;
inline constexpr uint32_t kUnboundedSize = kMaxFormulaTextSize;

constexpr uint32_t ClampSize(int64_t size) {
  return static_cast<uint32_t>(std::clamp<int64_t>(size, kEmptyTextSize, kUnboundedSize));
}

constexpr uint32_t SizeOfLength(int64_t characters) { return ClampSize((characters + 1) * kCharacterSize); }
constexpr int64_t LengthOfSize(uint32_t size) { return size / kCharacterSize - 1; }

constexpr uint32_t JoinedSize(int64_t left, int64_t right) {
  return ClampSize(left + right - kEmptyTextSize);
}

}  // namespace dictdriver
