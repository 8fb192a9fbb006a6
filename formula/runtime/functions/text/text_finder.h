#pragma once

#include <cstddef>
#include <vector>

#include "platform/text.h"

namespace dictdriver {

// The text from a position that counts from 1; empty beyond its end.
constexpr TextView FromPosition(TextView text, size_t position) {
  return position > text.size() ? TextView() : text.substr(position - 1);
}

// Finds one pattern in texts, unit by unit, in time that is linear in their length whatever they hold.
class TextFinder {
 public:
  // The pattern must outlive the finder.
  explicit TextFinder(TextView pattern);

  // The index of the first occurrence at or after `from`, or TextView::npos.
  size_t FindIn(TextView text, size_t from = 0) const;

 private:
  // How much of the pattern is matched when `unit` follows `matched` units of it.
  size_t Advance(size_t matched, char16_t unit) const;

  TextView pattern_;
  std::vector<size_t> fallback_;  // Knuth-Morris-Pratt; empty for a pattern too short to need it
};

}  // namespace dictdriver
