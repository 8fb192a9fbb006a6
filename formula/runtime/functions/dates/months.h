// Counting in calendar months.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "tolib/dates.h"

namespace dictdriver {

template <typename Number>
constexpr bool IsFormulaYear(Number year) {
  return year >= 1 && year <= 9999;
}

// Consecutive months have consecutive indexes.
constexpr int MonthIndex(CalendarDate date) { return date.year * kMonthsPerYear + date.month - 1; }

// Nothing outside the years 1 to 9999.
constexpr std::optional<CalendarDate> FirstOfMonth(int64_t month_index) {
  if (!IsFormulaYear(month_index / kMonthsPerYear)) return std::nullopt;
  return CalendarDate{static_cast<int>(month_index / kMonthsPerYear),
                      static_cast<int>(month_index % kMonthsPerYear) + 1, 1};
}

inline int MonthLength(CalendarDate date) { return DaysInMonth(date.year, date.month - 1); }

inline bool IsLastOfMonth(CalendarDate date) { return date.day == MonthLength(date); }

inline DayNumber DayNumberOf(CalendarDate date) { return DateToJulianDay(date.year, date.month, date.day); }

// That day of the date's month, or its last when the month is shorter.
inline CalendarDate WithDayOfMonth(CalendarDate date, int day) {
  return {date.year, date.month, std::min(day, MonthLength(date))};
}

// The reference's day in the date's month; the last of a month stands for the last of every month.
inline CalendarDate AlignDayOfMonth(CalendarDate date, CalendarDate reference) {
  return WithDayOfMonth(date, IsLastOfMonth(reference) ? MonthLength(date) : reference.day);
}

}  // namespace dictdriver
