/*
 * Rounds and cuts scaled numbers by counting them in units of the last decimal kept, cutting that
 * count with a bias and multiplying back. The conversions to whole numbers go through
 * ScaledToPlain instead and give nothing when a fraction remains.
 */
#include "formula/core/scaled_number.h"

#include <array>
#include <cmath>
#include <limits>

namespace dictdriver {
namespace {

// Carries over a value held as slightly less than it should be: 0.29 times 100 is
// 28.999999999999996, which would otherwise be cut to 28.
constexpr double kTruncationBias = 1e-10;

// One unit of the last decimal kept. pow() would differ in the last bits.
constexpr double ComputeScaledUnit(int decimals) {
  double unit = 1.0;
  // No decimals give 100, -1 gives 1000, and three decimals give 0.1.
  for (int place = decimals; place < kScaleDecimals; ++place) unit *= 10.0;
  for (int place = decimals; place > kScaleDecimals; --place) unit *= 0.1;
  return unit;
}

// The units of the decimals that Round and Truncate take, and of a few more, computed once by the same loop.
constexpr int kFewestTabledDecimals = -20;
constexpr int kMostTabledDecimals = 12;
constexpr auto kScaledUnits = [] {
  std::array<double, kMostTabledDecimals - kFewestTabledDecimals + 1> units{};
  for (int decimals = kFewestTabledDecimals; decimals <= kMostTabledDecimals; ++decimals) {
    units[decimals - kFewestTabledDecimals] = ComputeScaledUnit(decimals);
  }
  return units;
}();

double ScaledUnit(int decimals) {
  if (decimals < kFewestTabledDecimals || decimals > kMostTabledDecimals) return ComputeScaledUnit(decimals);
  return kScaledUnits[decimals - kFewestTabledDecimals];
}

double CutWithBias(double scaled, int decimals, double bias) {
  const double unit = ScaledUnit(decimals);
  // Rounding 125.0 (plain 1.25) to one decimal: 12.5 units of 10 become 13, so the result is
  // 130.0.
  return CutUnits(scaled / unit, bias, unit);
}

}  // namespace

double RoundScaled(double scaled, int decimals) { return CutWithBias(scaled, decimals, kRoundingBias); }

double TruncateScaled(double scaled, int decimals) { return CutWithBias(scaled, decimals, kTruncationBias); }

double TruncateToWhole(double scaled) {
  return CutUnits(ScaledToPlain(scaled), kTruncationBias, kNumberScale);
}

std::optional<double> ScaledToWhole(double scaled) {
  const double plain = ScaledToPlain(scaled);
  // NaN differs from itself and is refused here; an infinity passes.
  if (std::trunc(plain) != plain) return std::nullopt;
  return plain;
}

std::optional<int32_t> ScaledToInteger(double scaled) {
  using Limits = std::numeric_limits<int32_t>;
  const std::optional<double> whole = ScaledToWhole(scaled);
  // Tested before the cast, which is undefined for values out of range.
  if (!whole || *whole < Limits::min() || *whole > Limits::max()) return std::nullopt;
  return static_cast<int32_t>(*whole);
}

}  // namespace dictdriver
