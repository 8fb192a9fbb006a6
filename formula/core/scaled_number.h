// Numbers and currency amounts are held as doubles times 100: 1.5 is 150.0.
//
// Stored formulas rely on the last bits of their results, so the biases and the order of the operations here
// are part of the language.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace dictdriver {

inline constexpr double kNumberScale = 100.0;
inline constexpr int kScaleDecimals = 2;

// What rounding adds before it cuts: a half, and enough to carry a half that a double holds as slightly less.
inline constexpr double kRoundingBias = 0.5000000001;

constexpr double ScaleToNumber(double plain) { return plain * kNumberScale; }

// A multiplication, which does not always give the same bits as a division by 100.
constexpr double ScaledToPlain(double scaled) { return scaled * 0.01; }

// `units` of `unit` each, cut towards zero after `bias` has been added away from zero. Never gives -0.
inline double CutUnits(double units, double bias, double unit) {
  const double result = std::trunc(units > 0 ? units + bias : units - bias) * unit;
  return result == 0 ? 0.0 : result;
}

// Rounds half away from zero to `decimals` places of the plain value (-1 rounds to tens). Never gives -0.
double RoundScaled(double scaled, int decimals);

// RoundScaled to whole numbers, whose unit is the scale itself; inline, for the operations that round on
// every run.
inline double RoundScaledToWhole(double scaled) {
  return CutUnits(scaled / kNumberScale, kRoundingBias, kNumberScale);
}

// Cuts towards zero at `decimals` places of the plain value, with a bias of 1e-10.
double TruncateScaled(double scaled, int decimals);

// TruncateScaled without decimals, but through ScaledToPlain.
double TruncateToWhole(double scaled);

// The plain value, if it has no fraction.
std::optional<double> ScaledToWhole(double scaled);

// The plain value, if it has no fraction and fits.
std::optional<int32_t> ScaledToInteger(double scaled);

}  // namespace dictdriver
