#pragma once

#include <cstdint>

namespace dictdriver {

// Which bounds a range has, and which of them belong to it.
struct FLRangeFlags {
  static constexpr uint8_t kUpperIncluded = 1;
  static constexpr uint8_t kLowerIncluded = 2;
  static constexpr uint8_t kNoUpper = 4;
  static constexpr uint8_t kNoLower = 8;
  static constexpr uint8_t kBothIncluded = kUpperIncluded | kLowerIncluded;

  constexpr bool HasLower() const { return (bits & kNoLower) == 0; }
  constexpr bool HasUpper() const { return (bits & kNoUpper) == 0; }

  // The bits alone: they may be set for a bound that is missing.
  constexpr bool LowerIncluded() const { return (bits & kLowerIncluded) != 0; }
  constexpr bool UpperIncluded() const { return (bits & kUpperIncluded) != 0; }

  // The flags of the same range once its two bounds have changed places.
  constexpr FLRangeFlags Reversed() const {
    return {static_cast<uint8_t>((bits & ~kBothIncluded) | (LowerIncluded() ? kUpperIncluded : 0) |
                                 (UpperIncluded() ? kLowerIncluded : 0))};
  }

  bool operator==(const FLRangeFlags&) const = default;

  uint8_t bits = kBothIncluded;
};

}  // namespace dictdriver
