#pragma once

#include <compare>
#include <cstdint>

namespace dictdriver {

// The format version of a dictionary, such as 1.1 B. Later versions compare greater.
struct DictionaryVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint8_t letter = 0;

  friend constexpr auto operator<=>(const DictionaryVersion&, const DictionaryVersion&) = default;
};

inline constexpr DictionaryVersion kNewestDictionaryVersion{1, 1, 'B'};

constexpr bool IsSupportedVersion(DictionaryVersion version) { return version <= kNewestDictionaryVersion; }

}  // namespace dictdriver
