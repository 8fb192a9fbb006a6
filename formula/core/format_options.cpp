/*
 * Keeps the shown decimals and the rounding level in step, each setter adjusting the other field
 * where needed.
 */
#include "formula/core/format_options.h"

#include <algorithm>

namespace dictdriver {

void FLNumberFormat::SetDecimals(uint16_t count) {
  decimals = std::min(count, kMaxDecimals);
  // One decimal at level 9, hundredths, moves the level to 10, tenths.
  if (RoundingDecimals() > decimals) rounding_level = kWholeUnitsLevel - decimals;
}

void FLNumberFormat::SetRoundingLevel(uint32_t level) {
  rounding_level = level;
  decimals = std::max(decimals, RoundingDecimals());
}

uint16_t FLNumberFormat::RoundingDecimals() const {
  if (rounding_level == 0 || rounding_level > kWholeUnitsLevel) return 0;
  return static_cast<uint16_t>(kWholeUnitsLevel - rounding_level);
}

}  // namespace dictdriver
