/*
 * Finds the coupon period around a day by stepping in calendar months that are aligned with the
 * maturity. FindCouponPeriod takes the first coupon after the day from NextCouponDate, goes back
 * one period for the one before, and has CountCoupons number those left. The fractions then place
 * the day within that period. A date outside the supported years makes the result empty.
 */
#include "formula/runtime/functions/finance/coupon_schedule.h"

#include "formula/runtime/functions/dates/months.h"

namespace dictdriver {
namespace {

int MonthsPerPeriod(int frequency) { return kMonthsPerYear / frequency; }

// A maturity on the last of its month puts each coupon on the last of its own: 30 June gives 31
// December.
std::optional<DayNumber> CouponDateIn(int month_index, CalendarDate maturity) {
  const std::optional<CalendarDate> month = FirstOfMonth(month_index);
  if (!month) return std::nullopt;
  return DayNumberOf(AlignDayOfMonth(*month, maturity));
}

double CouponPeriodFraction(const CouponPeriod& period, DayNumber start, DayNumber end, Basis basis) {
  if (basis == Basis::kActualByActual)
    return ActualDays(start, end) / ActualDays(period.previous, period.next);
  return DayCountBasis(start, end, basis).Years() * period.frequency;
}

}  // namespace

double CouponPeriod::AccruedFraction(Basis basis) const {
  // On a coupon date nothing has accrued and the whole period remains, without asking the basis.
  return day == previous ? 0 : CouponPeriodFraction(*this, previous, day, basis);
}

double CouponPeriod::RemainingFraction(Basis basis) const {
  return day == previous ? 1 : CouponPeriodFraction(*this, day, next, basis);
}

std::optional<DayNumber> NextCouponDate(DayNumber day, DayNumber maturity, int frequency) {
  const CalendarDate last = JulianDayToDate(maturity);
  const int step = MonthsPerPeriod(frequency);
  const int this_month = MonthIndex(JulianDayToDate(day));
  // The remainder is negative when the maturity's month has passed, so it is brought into 0 to
  // step - 1: two months past with a step of 6 gives (-2 + 6) % 6 = 4.
  const int coupon_month = this_month + ((MonthIndex(last) - this_month) % step + step) % step;
  const std::optional<DayNumber> coupon = CouponDateIn(coupon_month, last);
  // A coupon on the day itself counts as past, which keeps `next` after the day.
  return coupon && *coupon <= day ? CouponDateIn(coupon_month + step, last) : coupon;
}

int CountCoupons(DayNumber next_coupon, DayNumber maturity, int frequency) {
  const int months = MonthIndex(JulianDayToDate(maturity)) - MonthIndex(JulianDayToDate(next_coupon));
  // One period beyond the maturity gives -1 + 1 = 0.
  return months / MonthsPerPeriod(frequency) + 1;
}

std::optional<CouponPeriod> FindCouponPeriod(DayNumber day, DayNumber maturity, int frequency) {
  const std::optional<DayNumber> next = NextCouponDate(day, maturity, frequency);
  if (!next) return std::nullopt;
  // Aligned with the maturity and not with `next`, whose day may be cut short: for a maturity on
  // 30 August, 28 February is preceded by 30 August.
  const std::optional<DayNumber> previous = CouponDateIn(
      MonthIndex(JulianDayToDate(*next)) - MonthsPerPeriod(frequency), JulianDayToDate(maturity));
  if (!previous) return std::nullopt;
  return CouponPeriod{day, *previous, *next, frequency, CountCoupons(*next, maturity, frequency)};
}

}  // namespace dictdriver
