/*
 * Searches for a zero in two stages that both sample the subclass's Evaluate. FindRoot widens an
 * interval around the guess until its ends differ in sign, then hands that interval to
 * SolveInBracket, which shrinks it. Either stage gives up with nothing when its passes run out.
 */
#include "formula/runtime/functions/finance/root_finder.h"

#include <cmath>

namespace dictdriver {
namespace {

constexpr double kInitialReach = 0.005;
constexpr double kGrowth = 0.2;
constexpr int kBracketingPasses = 50;
constexpr int kNarrowingPasses = 60;

// Zero and NaN have neither sign.
bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

struct Point {
  double x;
  double y;
};

}  // namespace

std::optional<double> FLRootFinder::FindRoot(double guess, Widening widening) const {
  double low = guess - kInitialReach;
  double high = guess + kInitialReach;
  // The interval starts 0.01 wide and grows by a fifth on each pass, to a width of about 91 after
  // fifty.
  for (int pass = 0; pass < kBracketingPasses; ++pass) {
    const double at_low = Evaluate(low);
    const double at_high = Evaluate(high);
    if (OppositeSigns(at_low, at_high)) return SolveInBracket(low, high);
    if (at_low == 0) return low;
    if (at_high == 0) return high;

    const double step = kGrowth * (high - low);
    // The end with the smaller magnitude is moved outwards, as the zero is more likely beyond it.
    // Equal magnitudes, or a NaN on either side, move the high end.
    if (widening == Widening::kTowardsSmallerValue && std::abs(at_high) > std::abs(at_low)) {
      low -= step;
    } else {
      high += step;
    }
  }
  return std::nullopt;
}

std::optional<double> FLRootFinder::SolveInBracket(double low, double high) const {
  const auto point_at = [this](double x) { return Point{x, Evaluate(x)}; };
  Point first = point_at(low);
  Point second = point_at(high);
  std::optional<double> root;
  for (int pass = 0; pass < kNarrowingPasses; ++pass) {
    const Point middle = point_at(0.5 * (first.x + second.x));
    // Opposite signs at the ends make the subtracted product negative or, by underflow, zero, so
    // the root is real. A zero here would be a divisor below.
    const double spread = std::sqrt(middle.y * middle.y - first.y * second.y);
    if (spread == 0) return std::nullopt;

    // The sign steers the estimate towards the zero. With values -1 at 0 and 3 at 2, the middle is
    // 1 at 1, the spread is 2, and the estimate is 1 - 0.5 = 0.5.
    const double sign = first.y >= second.y ? 1 : -1;
    const double estimate = middle.x + (middle.x - first.x) * sign * middle.y / spread;
    if (root && std::abs(estimate - *root) <= kTolerance) return root;
    root = estimate;

    const Point next = point_at(estimate);
    if (next.y == 0) return root;
    // The middle and the estimate are tried first because they enclose a smaller interval than
    // either old end does with the estimate.
    if (OppositeSigns(middle.y, next.y)) {
      first = middle;
      second = next;
    } else if (OppositeSigns(first.y, next.y)) {
      second = next;
    } else if (OppositeSigns(second.y, next.y)) {
      first = next;
    }
    if (std::abs(second.x - first.x) <= kTolerance) return root;
  }
  return std::nullopt;
}

}  // namespace dictdriver
