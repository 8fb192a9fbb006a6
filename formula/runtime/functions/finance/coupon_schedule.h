// Coupon dates are the maturity moved by whole periods, each kept on the maturity's day of the month.
#pragma once

#include <optional>

#include "formula/runtime/functions/finance/day_count.h"
#include "tolib/dates.h"

namespace dictdriver {

// The period of a schedule that holds some day: previous <= day < next.
struct CouponPeriod {
  DayNumber day;
  DayNumber previous;
  DayNumber next;
  int frequency;     // coupons a year
  int coupons_left;  // from `next` up to and including the maturity; 0 or less once that has passed

  // The parts of the period before and after the day. On most bases they need not add up to 1.
  double AccruedFraction(Basis basis) const;
  double RemainingFraction(Basis basis) const;
};

// The schedule goes on beyond the maturity. `frequency` is 1, 2 or 4.
// Nothing when a coupon date would lie outside the years 1 to 9999.
std::optional<DayNumber> NextCouponDate(DayNumber day, DayNumber maturity, int frequency);
std::optional<CouponPeriod> FindCouponPeriod(DayNumber day, DayNumber maturity, int frequency);

// The coupons from the one on `next_coupon` up to and including the maturity.
int CountCoupons(DayNumber next_coupon, DayNumber maturity, int frequency);

}  // namespace dictdriver
