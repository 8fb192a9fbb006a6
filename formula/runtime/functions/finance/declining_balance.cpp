/*
 * Computes depreciation in closed form rather than period by period. The constructor settles the
 * rate, the ending and the period where the straight line takes over. Between splits a span into
 * whole periods and parts of periods, and both go through Amount, which caps them at what is left
 * above the salvage value.
 */
#include "formula/runtime/functions/finance/declining_balance.h"

#include <algorithm>
#include <cmath>

namespace dictdriver {

// The members are initialized in the order of their declaration, and this relies on it: choosing
// ending_ needs rate_, and switch_period_ needs both.
DecliningBalance::DecliningBalance(double cost, double salvage, double life, double factor, Ending ending)
    : cost_(cost),
      salvage_(salvage),
      life_(life),
      rate_(std::min(factor / life, 1.0)),
      ending_(ReachesSalvageByDeclining() ? Ending::kKeepDeclining : ending),
      switch_period_(ending_ == Ending::kStraightLine ? FirstStraightLinePeriod() : std::ceil(life)) {}

bool DecliningBalance::ReachesSalvageByDeclining() const {
  // With cost 1000, salvage 300 and rate 0.4, the logarithms give 2.36, so the value is below the
  // salvage after 3 periods.
  return rate_ > 0 && std::floor(std::log(salvage_ / cost_) / std::log1p(-rate_) + 1) < life_;
}

double DecliningBalance::Between(double start, double end) const {
  const double first_whole = std::ceil(start);
  const double last_whole = std::floor(end);
  if (first_whole > last_whole) return PartOfPeriod(last_whole, start, end);
  return PartOfPeriod(first_whole - 1, start, first_whole) + Amount(first_whole, last_whole) +
         PartOfPeriod(last_whole, last_whole, end);
}

// Through the logarithm, because 1 - rate loses the rate of a very long life.
double DecliningBalance::BookValueAfter(double periods) const {
  // At a rate of 1 the logarithm is minus infinity, and 0 times that would be NaN.
  return periods == 0 ? cost_ : cost_ * std::exp(periods * std::log1p(-rate_));
}

double DecliningBalance::StraightLineAmount(double period) const {
  return (BookValueAfter(period) - salvage_) / (life_ - period);
}

// Once the straight line is ahead it stays ahead, so bisection finds the period.
double DecliningBalance::FirstStraightLinePeriod() const {
  double declining = -1;
  double straight = std::ceil(life_);
  for (;;) {
    const double middle = std::floor(declining / 2 + straight / 2);
    const bool can_narrow = middle > declining && middle < straight;
    // For cost 1000, salvage 0, life 5 and rate 0.4, period 2 still declines (144 against 120) and
    // period 3 does not (86.4 against 108), so the answer is 3.
    if (!can_narrow) return straight;
    (BookValueAfter(middle) * rate_ < StraightLineAmount(middle) ? straight : declining) = middle;
  }
}

double DecliningBalance::UncappedAmount(double first, double last) const {
  const double declining_periods = std::min(last, switch_period_) - first;
  const double straight_periods = last - std::max(first, switch_period_);
  double amount = 0;
  if (declining_periods > 0)
    amount += BookValueAfter(first) * -std::expm1(declining_periods * std::log1p(-rate_));
  if (straight_periods > 0) amount += straight_periods * StraightLineAmount(switch_period_);
  return amount;
}

double DecliningBalance::Amount(double first, double last) const {
  const double left = cost_ - salvage_ - UncappedAmount(0, first);
  return left <= 0 ? 0 : std::min(UncappedAmount(first, last), left);
}

double DecliningBalance::PartOfPeriod(double period, double start, double end) const {
  // Between passes period -1 when it starts at 0, and a period equal to life_ when it ends there;
  // neither may reach the division.
  if (start == end) return 0;
  // The straight line reaches the salvage value when the life ends, which may be within a period.
  const double length = ending_ == Ending::kStraightLine ? std::min(life_ - period, 1.0) : 1.0;
  return (end - start) / length * Amount(period, period + 1);
}

}  // namespace dictdriver
