// Sums of date-times, and the periods by which dates and times are grouped.
#pragma once

#include <compare>
#include <cstdint>

#include "tolib/date_ranges.h"
#include "tolib/date_time_pair.h"

namespace dictdriver {

double PairToDouble(DateTimePair pair);
// The fraction of `days` counts in whole seconds.
DateTimePair AddDaysToPair(DateTimePair pair, double days);
inline DateTimePair SubtractDaysFromPair(DateTimePair pair, double days) {
  return AddDaysToPair(pair, -days);
}
inline double PairDifferenceInDays(DateTimePair a, DateTimePair b) {
  return PairToDouble(a) - PairToDouble(b);
}

inline CalendarDate GetLocalDate() { return JulianDayToDate(TodayJulianDay()); }
inline TimeOfDay GetLocalTimeOfDay() { return SecondsToTime(NowSecondsOfDay()); }
constexpr bool IsAfternoon(SecondsOfDay seconds) { return seconds >= kSecondsPerDay / 2; }

// Weeks and fortnights begin on a Sunday, the second half of a month on its 16th.
enum class DatePeriod : uint16_t { kDay, kWeek, kTwoWeeks, kHalfMonth, kMonth, kQuarter, kHalfYear, kYear };
enum class TimePeriod : uint16_t { kSecond, kMinute, kHour, kHalfDay };
// The values of DatePeriod, followed by those of TimePeriod.
enum class DateTimePeriod : uint16_t { kSecond = 8, kMinute, kHour, kHalfDay };

DatePeriod MapDatePeriod(DateTimePeriod period);
TimePeriod MapTimePeriod(DateTimePeriod period);

// The number of the period that holds the day; the next period has the next number. 0 for an unknown period.
int32_t PeriodIndex(DayNumber day, DatePeriod period);
// From 1 to 14.
int DayOfTwoWeeks(DayNumber day);

// No dates for an unknown period.
DayRange GetDatePeriod(DayNumber day, DatePeriod period);

struct TimeRange {
  SecondsOfDay first = 0;
  SecondsOfDay last = 0;
  bool operator==(const TimeRange&) const = default;
};
// An unknown period counts as kSecond.
TimeRange GetTimePeriod(SecondsOfDay seconds, TimePeriod period);

// Two values in the same period are equivalent, and so is everything for an unknown period.
std::weak_ordering CompareDaysAtPeriod(DayNumber a, DayNumber b, DatePeriod period);
std::weak_ordering CompareSecondsAtUnit(SecondsOfDay a, SecondsOfDay b, TimePeriod unit);
std::weak_ordering CompareDateTimesAtPeriod(DateTimePair a, DateTimePair b, DateTimePeriod period);

inline bool IsSamePeriod(DayNumber a, DayNumber b, DatePeriod period) {
  return std::is_eq(CompareDaysAtPeriod(a, b, period));
}
inline bool IsEarlierPeriod(DayNumber a, DayNumber b, DatePeriod period) {
  return std::is_lt(CompareDaysAtPeriod(a, b, period));
}

}  // namespace dictdriver
