#pragma once

#include <cstdint>

namespace dictdriver {

// The format version of a dictionary, such as 1.1 B.
struct DictionaryVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint8_t letter = 0;

  friend constexpr bool operator==(const DictionaryVersion&, const DictionaryVersion&) = default;
};

inline constexpr DictionaryVersion kNewestDictionaryVersion{1, 1, 'B'};

constexpr bool IsSupportedVersion(DictionaryVersion version) {
  constexpr DictionaryVersion kNewest = kNewestDictionaryVersion;
  if (version.major != kNewest.major) return version.major < kNewest.major;
  if (version.minor != kNewest.minor) return version.minor < kNewest.minor;
  return version.letter <= kNewest.letter;
}

}  // namespace dictdriver
