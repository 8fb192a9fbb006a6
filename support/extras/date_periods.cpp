#include "tolib/extras/date_periods.h"

namespace dictdriver {
namespace {

constexpr int kLastDayOfFirstHalfMonth = 15;
constexpr int kLongestMonth = 31;

int MonthsIn(DatePeriod period) {
  switch (period) {
    case DatePeriod::kQuarter: return 3;
    case DatePeriod::kHalfYear: return 6;
    case DatePeriod::kYear: return kMonthsPerYear;
    default: return 1;
  }
}

int SecondsIn(TimePeriod period) {
  switch (period) {
    case TimePeriod::kMinute: return kSecondsPerMinute;
    case TimePeriod::kHour: return kSecondsPerHour;
    case TimePeriod::kHalfDay: return kSecondsPerDay / 2;
    default: return 1;
  }
}

// By trial, since DaysInMonth is Gregorian also where day numbers are not.
DayNumber LastDayOfMonth(int year, int month) {
  DayNumber last = kNoDate;
  for (int day = kLongestMonth; day > 0 && last == kNoDate; --day) last = DateToJulianDay(year, month, day);
  return last;
}

DayRange DaysFrom(DayNumber first, int count) {
  return {first, static_cast<DayNumber>(int64_t{first} + count - 1)};
}

}  // namespace

double PairToDouble(DateTimePair pair) {
  return pair.day + static_cast<double>(pair.seconds) / kSecondsPerDay;
}

DateTimePair AddDaysToPair(DateTimePair pair, double days) {
  const DateTimePair amount = SplitDayFraction(days);
  DateTimePair sum{static_cast<DayNumber>(int64_t{pair.day} + amount.day), pair.seconds + amount.seconds};
  sum.Normalize();
  return sum;
}

DatePeriod MapDatePeriod(DateTimePeriod period) {
  return period < DateTimePeriod::kSecond ? static_cast<DatePeriod>(period) : DatePeriod::kDay;
}

TimePeriod MapTimePeriod(DateTimePeriod period) {
  if (period < DateTimePeriod::kSecond || period > DateTimePeriod::kHalfDay) return TimePeriod::kSecond;
  return static_cast<TimePeriod>(static_cast<int>(period) - static_cast<int>(DateTimePeriod::kSecond));
}

int32_t PeriodIndex(DayNumber day, DatePeriod period) {
  using enum DatePeriod;
  const CalendarDate date = JulianDayToDate(day);
  switch (period) {
    case kDay: return day;
    case kWeek: return WeekAndDayOfWeek(day).week;
    case kTwoWeeks: return WeekAndDayOfWeek(day).week / 2;
    case kHalfMonth: return PeriodIndex(day, kMonth) * 2 + (date.day > kLastDayOfFirstHalfMonth ? 1 : 0);
    case kMonth:
    case kQuarter:
    case kHalfYear:
    case kYear: return date.year * (kMonthsPerYear / MonthsIn(period)) + (date.month - 1) / MonthsIn(period);
  }
  return 0;
}

int DayOfTwoWeeks(DayNumber day) { return WeekAndDayOfWeek(day).week % 2 * kDaysPerWeek + DayOfWeek(day); }

DayRange GetDatePeriod(DayNumber day, DatePeriod period) {
  using enum DatePeriod;
  const auto [year, month, day_of_month] = JulianDayToDate(day);
  switch (period) {
    case kDay: return {day, day};
    case kWeek: return DaysFrom(day - (DayOfWeek(day) - 1), kDaysPerWeek);
    case kTwoWeeks: return DaysFrom(day - (DayOfTwoWeeks(day) - 1), 2 * kDaysPerWeek);
    case kHalfMonth: {
      const DayNumber middle = DateToJulianDay(year, month, kLastDayOfFirstHalfMonth);
      if (day_of_month <= kLastDayOfFirstHalfMonth) return {DateToJulianDay(year, month, 1), middle};
      return {middle + 1, LastDayOfMonth(year, month)};
    }
    case kMonth:
    case kQuarter:
    case kHalfYear:
    case kYear: {
      const int first_month = month - (month - 1) % MonthsIn(period);
      return {DateToJulianDay(year, first_month, 1),
              LastDayOfMonth(year, first_month + MonthsIn(period) - 1)};
    }
  }
  return {};
}

TimeRange GetTimePeriod(SecondsOfDay seconds, TimePeriod period) {
  const SecondsOfDay first = seconds - seconds % SecondsIn(period);
  return {first, first + SecondsIn(period) - 1};
}

std::weak_ordering CompareDaysAtPeriod(DayNumber a, DayNumber b, DatePeriod period) {
  return PeriodIndex(a, period) <=> PeriodIndex(b, period);
}

std::weak_ordering CompareSecondsAtUnit(SecondsOfDay a, SecondsOfDay b, TimePeriod unit) {
  if (unit > TimePeriod::kHalfDay) return std::weak_ordering::equivalent;
  return a / SecondsIn(unit) <=> b / SecondsIn(unit);
}

std::weak_ordering CompareDateTimesAtPeriod(DateTimePair a, DateTimePair b, DateTimePeriod period) {
  if (period > DateTimePeriod::kHalfDay) return std::weak_ordering::equivalent;
  const std::weak_ordering days = CompareDaysAtPeriod(a.day, b.day, MapDatePeriod(period));
  if (std::is_neq(days) || period < DateTimePeriod::kSecond) return days;
  return CompareSecondsAtUnit(a.seconds, b.seconds, MapTimePeriod(period));
}

}  // namespace dictdriver
