#include "formula/runtime/functions/dates/date_interval.h"

#include <cmath>

#include "formula/core/limits.h"
#include "formula/runtime/functions/dates/months.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

using enum DateInterval;

constexpr int kMonthsPerQuarter = 3;

// More than the seconds of ten thousand years, and small enough to be multiplied by any unit.
constexpr double kLargestCount = 1e12;

struct IntervalCode {
  TextView code;
  DateInterval interval;
};

constexpr IntervalCode kIntervalCodes[] = {
    {u"d", kDay},     {u"m", kMonth}, {u"yyyy", kYear}, {u"q", kQuarter}, {u"y", kDayOfYear},
    {u"w", kWeekday}, {u"ww", kWeek}, {u"h", kHour},    {u"n", kMinute},  {u"s", kSecond},
};

bool IsTimeInterval(DateInterval interval) { return interval >= kHour; }

int SecondsIn(DateInterval interval) {
  return interval == kHour ? kSecondsPerHour : interval == kMinute ? kSecondsPerMinute : 1;
}

int MonthsIn(DateInterval interval) {
  return interval == kYear ? kMonthsPerYear : interval == kQuarter ? kMonthsPerQuarter : 1;
}

std::optional<DateTimePair> AddMonths(DateTimePair moment, int64_t months) {
  const CalendarDate date = JulianDayToDate(moment.day);
  const std::optional<CalendarDate> month = FirstOfMonth(MonthIndex(date) + months);
  if (!month) return std::nullopt;
  return DateTimePair{DayNumberOf(WithDayOfMonth(*month, date.day)), moment.seconds};
}

std::optional<DateTimePair> AddDays(DateTimePair moment, int64_t days) {
  const int64_t day = moment.day + days;
  if (!IsFormulaDay(day)) return std::nullopt;
  return DateTimePair{static_cast<DayNumber>(day), moment.seconds};
}

std::optional<DateTimePair> AddSeconds(DateTimePair moment, int64_t seconds) {
  if (moment.seconds == kNoTime) return AddDays(moment, seconds / kSecondsPerDay);
  const int64_t total = moment.seconds + seconds;
  const SecondsOfDay time = WrapSecondsOfDay(total);
  return AddDays({moment.day, time}, (total - time) / kSecondsPerDay);
}

std::optional<DateTimePair> AddWithoutDate(DateInterval interval, double count, DateTimePair moment) {
  if (!IsTimeInterval(interval) || moment.seconds == kNoTime) return moment;
  if (!std::isfinite(count)) return std::nullopt;
  const auto units = static_cast<int64_t>(std::fmod(count, kSecondsPerDay));
  return DateTimePair{kNoDate, WrapSecondsOfDay(moment.seconds + units * SecondsIn(interval))};
}

int DaysIntoWeek(DayNumber day, int first_weekday) {
  return (DayOfWeek(day) - first_weekday + kDaysPerWeek) % kDaysPerWeek;
}

int64_t StartOfWeek(DayNumber day, int first_weekday) {
  return int64_t{day} - DaysIntoWeek(day, first_weekday);
}

int64_t StartOfFirstWeek(int year, int first_weekday, FirstWeek rule) {
  const DayNumber new_year = DateToJulianDay(year, 1, 1);
  const int days_in_new_year = kDaysPerWeek - DaysIntoWeek(new_year, first_weekday);
  const int days_needed = rule == FirstWeek::kFirstFullWeek   ? kDaysPerWeek
                          : rule == FirstWeek::kFirstFourDays ? 4
                                                              : 1;
  return StartOfWeek(new_year, first_weekday) + (days_in_new_year < days_needed ? kDaysPerWeek : 0);
}

// Early January may belong to the year before, but late December never belongs to the next.
int64_t WeekOfYear(DayNumber day, int first_weekday, FirstWeek rule) {
  const int year = JulianDayToDate(day).year;
  int64_t start = StartOfFirstWeek(year, first_weekday, rule);
  if (day < start) start = StartOfFirstWeek(year - 1, first_weekday, rule);
  return (day - start) / kDaysPerWeek + 1;
}

int64_t CountTimeIntervals(int unit, DateTimePair from, DateTimePair to) {
  if ((from.day == kNoDate) != (to.day == kNoDate) || (from.seconds == kNoTime) != (to.seconds == kNoTime))
    return 0;
  return (int64_t{to.day} - from.day) * (kSecondsPerDay / unit) - from.seconds / unit + to.seconds / unit;
}

int64_t GetTimePart(DateInterval interval, SecondsOfDay seconds) {
  if (seconds == kNoTime) return 0;
  const TimeOfDay time = SecondsToTime(seconds);
  return interval == kHour ? time.hour : interval == kMinute ? time.minute : time.second;
}

}  // namespace

std::optional<DateInterval> ParseDateInterval(TextView code) {
  for (const IntervalCode& row : kIntervalCodes) {
    if (code == row.code) return row.interval;
  }
  for (const IntervalCode& row : kIntervalCodes) {
    if (CompareTextNoCase(code, row.code) == 0) return row.interval;
  }
  return std::nullopt;
}

std::optional<DateTimePair> AddDateInterval(DateInterval interval, double count, DateTimePair moment) {
  if (moment.day == kNoDate) return AddWithoutDate(interval, count, moment);
  if (std::isnan(count) || std::abs(count) > kLargestCount) return std::nullopt;

  const auto units = static_cast<int64_t>(count);
  if (IsTimeInterval(interval)) return AddSeconds(moment, units * SecondsIn(interval));
  if (interval <= kMonth) return AddMonths(moment, units * MonthsIn(interval));
  return AddDays(moment, interval == kWeek ? units * kDaysPerWeek : units);
}

int64_t CountDateIntervals(DateInterval interval, DateTimePair from, DateTimePair to, int first_weekday) {
  if (IsTimeInterval(interval)) return CountTimeIntervals(SecondsIn(interval), from, to);
  if (from.day == kNoDate || to.day == kNoDate) return 0;

  if (interval <= kMonth) {
    const auto index_of = [months = MonthsIn(interval)](DayNumber day) {
      const CalendarDate date = JulianDayToDate(day);
      return date.year * (kMonthsPerYear / months) + (date.month - 1) / months;
    };
    return index_of(to.day) - index_of(from.day);
  }
  if (interval == kWeek)
    return (StartOfWeek(to.day, first_weekday) - StartOfWeek(from.day, first_weekday)) / kDaysPerWeek;
  const int64_t days = int64_t{to.day} - from.day;
  return interval == kWeekday ? days / kDaysPerWeek : days;
}

int64_t GetDatePart(DateInterval interval, DateTimePair moment, int first_weekday, FirstWeek first_week) {
  if (IsTimeInterval(interval)) return GetTimePart(interval, moment.seconds);
  if (moment.day == kNoDate) return 0;

  const CalendarDate date = JulianDayToDate(moment.day);
  switch (interval) {
    case kYear: return date.year;
    case kQuarter: return (date.month - 1) / kMonthsPerQuarter + 1;
    case kMonth: return date.month;
    case kDayOfYear: return int64_t{moment.day} - DateToJulianDay(date.year, 1, 1) + 1;
    case kWeekday: return DaysIntoWeek(moment.day, first_weekday) + 1;
    case kWeek: return WeekOfYear(moment.day, first_weekday, first_week);
    default: return date.day;
  }
}

}  // namespace dictdriver
