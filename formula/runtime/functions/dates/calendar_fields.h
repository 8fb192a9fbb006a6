// Dates and times made of their three numbers. A failure names the first number that is out of range.
#pragma once

#include "formula/core/runtime_error.h"
#include "formula/runtime/functions/dates/months.h"
#include "tolib/result.h"

namespace dictdriver {

// All zeros stand for the null date.
inline CSResult<DayNumber> CheckedDate(CalendarDate date) {
  if (date == CalendarDate{}) return kNoDate;
  if (!IsFormulaYear(date.year)) return FLRuntimeError::kYearOutOfRange;
  if (date.month < 1 || date.month > kMonthsPerYear) return FLRuntimeError::kMonthOutOfRange;
  if (date.day < 1 || date.day > MonthLength(date)) return FLRuntimeError::kDayOutOfRange;
  return DayNumberOf(date);
}

inline CSResult<SecondsOfDay> CheckedTime(TimeOfDay time) {
  constexpr int kHoursPerDay = 24;
  constexpr int kMinutesPerHour = 60;
  if (time.hour < 0 || time.hour >= kHoursPerDay) return FLRuntimeError::kHourOutOfRange;
  if (time.minute < 0 || time.minute >= kMinutesPerHour) return FLRuntimeError::kMinuteOutOfRange;
  if (time.second < 0 || time.second >= kSecondsPerMinute) return FLRuntimeError::kSecondOutOfRange;
  return TimeToSeconds(time.hour, time.minute, time.second);
}

}  // namespace dictdriver
