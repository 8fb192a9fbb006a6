#pragma once

#include <optional>

namespace dictdriver {

// Finds where a function of one variable is zero: brackets a change of sign near a guess, then narrows the
// bracket by Ridders' method. Stored formulas depend on which root this search reaches and on when it gives
// up.
class FLRootFinder {
 public:
  static constexpr double kTolerance = 1e-7;
  static constexpr double kUsualGuess = 0.1;

  enum class Widening { kTowardsSmallerValue, kUpward };

  virtual ~FLRootFinder() = default;

  std::optional<double> FindRoot(double guess, Widening widening = Widening::kTowardsSmallerValue) const;

 private:
  virtual double Evaluate(double x) const = 0;

  // The function must have opposite signs at the two ends.
  std::optional<double> SolveInBracket(double low, double high) const;
};

}  // namespace dictdriver
