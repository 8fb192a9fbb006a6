/*
 * Reads interval codes, adds intervals to dates and times, counts the intervals between two
 * moments, and takes single parts out of a moment. The work splits by unit: years, quarters and
 * months go through month numbers, days and weeks through day numbers, and hours, minutes and
 * seconds through seconds that carry into days. That split rests on the order of DateInterval,
 * with the month units first and the time units last. An addition that leaves the calendar gives
 * nothing, while parts and counts that lack the date or time they need are 0.
 */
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

bool IsTimeIntervalCode(DateInterval interval) { return interval >= kHour; }

bool CountsMonths(DateInterval interval) { return interval <= kMonth; }

// Any unit other than the hour and the minute gives 1, so this has a meaning for time units only.
int SecondsIn(DateInterval interval) {
  return interval == kHour ? kSecondsPerHour : interval == kMinute ? kSecondsPerMinute : 1;
}

int MonthsIn(DateInterval interval) {
  return interval == kYear ? kMonthsPerYear : interval == kQuarter ? kMonthsPerQuarter : 1;
}

// Nothing for a count that would leave the calendar from any date.
std::optional<int64_t> WholeUnits(double count) {
  // A NaN compares false with everything and needs its own test. The limit also keeps the cast
  // defined; the cast drops the fraction, so -1.9 becomes -1.
  if (std::isnan(count) || std::abs(count) > kLargestCount) return std::nullopt;
  return static_cast<int64_t>(count);
}

std::optional<DayNumber> AddMonths(DayNumber day, int64_t months) {
  const CalendarDate date = JulianDayToDate(day);
  // The months are added to a running month number, and the old day comes back only afterwards.
  // For January 31 plus one month, February is found first and then given the day 31 to fit in.
  const std::optional<CalendarDate> month = FirstOfMonth(MonthIndex(date) + months);
  if (!month) return std::nullopt;
  return DayNumberOf(WithDayOfMonth(*month, date.day));
}

std::optional<DayNumber> AddDays(DayNumber day, int64_t days) {
  // The sum is taken in 64 bits and checked before it is narrowed to a day number.
  if (!IsFormulaDay(day + days)) return std::nullopt;
  return static_cast<DayNumber>(day + days);
}

std::optional<DateTimePair> AtTime(std::optional<DayNumber> day, SecondsOfDay seconds) {
  if (!day) return std::nullopt;
  return DateTimePair{*day, seconds};
}

std::optional<DateTimePair> AddWithoutDate(DateInterval interval, double count, DateTimePair moment) {
  // Without a date, a date unit has nothing to move, and neither has a time unit when the time is
  // null as well. The moment comes back unchanged, not as a failure.
  if (!IsTimeIntervalCode(interval) || moment.seconds == kNoTime) return moment;
  if (!std::isfinite(count)) return std::nullopt;
  // 86400 of any time unit make whole days and leave the clock where it was, so only the remainder
  // counts: 86401 hours act as 1. That is why no upper limit is needed here, only a finite count.
  const auto units = static_cast<int64_t>(std::fmod(count, kSecondsPerDay));
  return DateTimePair{kNoDate, WrapSecondsOfDay(moment.seconds + units * SecondsIn(interval))};
}

int DaysIntoWeek(DayNumber day, int first_weekday) {
  // Adding a week keeps the left side of % from going negative: weekday 1 in a week that starts on
  // 2 gives (1 - 2 + 7) % 7 = 6.
  return (DayOfWeek(day) - first_weekday + kDaysPerWeek) % kDaysPerWeek;
}

int64_t StartOfWeek(DayNumber day, int first_weekday) {
  return int64_t{day} - DaysIntoWeek(day, first_weekday);
}

int LeastDaysInFirstWeek(FirstWeek rule) {
  switch (rule) {
    case FirstWeek::kFirstFullWeek: return kDaysPerWeek;
    case FirstWeek::kFirstFourDays: return 4;
    default: return 1;
  }
}

int64_t StartOfFirstWeek(int year, int first_weekday, FirstWeek rule) {
  const DayNumber new_year = DateToJulianDay(year, 1, 1);
  // How many days of January 1's week lie in the new year. If January 1 is the sixth day of its
  // week, that is 2, too few for kFirstFourDays, so the first week begins seven days later.
  const int days_in_new_year = kDaysPerWeek - DaysIntoWeek(new_year, first_weekday);
  return StartOfWeek(new_year, first_weekday) +
         (days_in_new_year < LeastDaysInFirstWeek(rule) ? kDaysPerWeek : 0);
}

// Early January may belong to the year before, but late December never belongs to the next.
int64_t WeekOfYear(DayNumber day, int first_weekday, FirstWeek rule) {
  const int year = JulianDayToDate(day).year;
  int64_t start = StartOfFirstWeek(year, first_weekday, rule);
  if (day < start) start = StartOfFirstWeek(year - 1, first_weekday, rule);
  return (day - start) / kDaysPerWeek + 1;
}

int64_t CountTimeIntervals(int unit, DateTimePair from, DateTimePair to) {
  // When only one of the moments has a date, or only one has a time, there is no distance to
  // count.
  if ((from.day == kNoDate) != (to.day == kNoDate) || (from.seconds == kNoTime) != (to.seconds == kNoTime))
    return 0;
  // Each time is cut to its unit before the subtraction, so this counts the boundaries crossed and
  // not the time elapsed: from 10:59 to 11:01 is one hour.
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
  // Comes after the exact pass and accepts the codes in any case. No two codes differ by case
  // alone, so a match is never ambiguous.
  for (const IntervalCode& row : kIntervalCodes) {
    if (CompareTextNoCase(code, row.code) == 0) return row.interval;
  }
  return std::nullopt;
}

std::optional<DayNumber> AddDateIntervalToDate(DateInterval interval, double count, DayNumber day) {
  const std::optional<int64_t> units = WholeUnits(count);
  if (!units) return std::nullopt;
  if (CountsMonths(interval)) return AddMonths(day, *units * MonthsIn(interval));
  // A date without a time moves by whole days only, and the rest is dropped: 47 hours add one day,
  // and -23 hours none.
  if (IsTimeIntervalCode(interval)) return AddDays(day, *units * SecondsIn(interval) / kSecondsPerDay);
  return AddDays(day, interval == kWeek ? *units * kDaysPerWeek : *units);
}

std::optional<DateTimePair> AddDateInterval(DateInterval interval, double count, DateTimePair moment) {
  if (moment.day == kNoDate) return AddWithoutDate(interval, count, moment);
  if (!IsTimeIntervalCode(interval) || moment.seconds == kNoTime)
    return AtTime(AddDateIntervalToDate(interval, count, moment.day), moment.seconds);

  const std::optional<int64_t> units = WholeUnits(count);
  if (!units) return std::nullopt;
  const int64_t total = moment.seconds + *units * SecondsIn(interval);
  const SecondsOfDay time = WrapSecondsOfDay(total);
  // `total - time` is a whole number of days, also below zero. 1:00 less two hours is -3600
  // seconds, which wraps to 82800 (23:00), and (-3600 - 82800) / 86400 is one day back.
  return AtTime(AddDays(moment.day, (total - time) / kSecondsPerDay), time);
}

int64_t CountDateIntervals(DateInterval interval, DateTimePair from, DateTimePair to, int first_weekday) {
  if (IsTimeIntervalCode(interval)) return CountTimeIntervals(SecondsIn(interval), from, to);
  if (from.day == kNoDate || to.day == kNoDate) return 0;

  if (CountsMonths(interval)) {
    // Numbers the years, quarters or months in one run, so the day of the month plays no part:
    // December 31 to January 1 is one year.
    const auto index_of = [months = MonthsIn(interval)](DayNumber day) {
      const CalendarDate date = JulianDayToDate(day);
      return date.year * (kMonthsPerYear / months) + (date.month - 1) / months;
    };
    return index_of(to.day) - index_of(from.day);
  }
  if (interval == kWeek)
    return (StartOfWeek(to.day, first_weekday) - StartOfWeek(from.day, first_weekday)) / kDaysPerWeek;
  const int64_t days = int64_t{to.day} - from.day;
  // kWeekday counts full spans of seven days, while kWeek above counts the week starts passed.
  // From a Saturday to the next day is 0 here, but 1 there when weeks start on Sunday.
  return interval == kWeekday ? days / kDaysPerWeek : days;
}

int64_t GetDatePart(DateInterval interval, DateTimePair moment, int first_weekday, FirstWeek first_week) {
  if (IsTimeIntervalCode(interval)) return GetTimePart(interval, moment.seconds);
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
