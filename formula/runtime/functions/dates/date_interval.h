// The units in which DateAdd, DateDiff and DatePart count.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text.h"
#include "tolib/date_time_pair.h"

namespace dictdriver {

// From the longest to the shortest kind: months, days, parts of a day.
enum class DateInterval : uint8_t {
  kYear,
  kQuarter,
  kMonth,
  kDayOfYear,
  kDay,
  kWeekday,
  kWeek,
  kHour,
  kMinute,
  kSecond,
};

// Which week is a year's first. The numbers are those of DatePart's argument.
enum class FirstWeek : uint8_t { kHoldsJanuaryFirst = 1, kFirstFourDays = 2, kFirstFullWeek = 3 };

// "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n" or "s", in any case.
std::optional<DateInterval> ParseDateInterval(TextView code);

// Adds the whole part of `count`. A null half stays null; without a date, the time wraps within the day.
// Nothing when the date would leave the years 1 to 9999.
std::optional<DateTimePair> AddDateInterval(DateInterval interval, double count, DateTimePair moment);
// The same for a date that is not null. Hours, minutes and seconds count as the whole days that they make.
std::optional<DayNumber> AddDateIntervalToDate(DateInterval interval, double count, DayNumber day);

// In what follows `first_weekday` runs from 1 for Sunday to 7 for Saturday, and a null operand gives 0.

// The boundaries between units that lie from one moment to the other; kWeekday counts whole weeks.
int64_t CountDateIntervals(DateInterval interval, DateTimePair from, DateTimePair to, int first_weekday);

// The number that the moment's unit has within the next larger one.
int64_t GetDatePart(DateInterval interval, DateTimePair moment, int first_weekday = 1,
                    FirstWeek first_week = FirstWeek::kHoldsJanuaryFirst);

}  // namespace dictdriver
