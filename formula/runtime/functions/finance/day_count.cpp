/*
 * Turns two dates into a number of days and the length of the year to divide them by.
 * DayCountBasis picks the rule: the 30/360 bases work on calendar dates with adjusted days of the
 * month, the others on actual days. Actual/actual alone derives its year length from the dates,
 * and it expects the start not to be after the end.
 */
#include "formula/runtime/functions/finance/day_count.h"

#include <algorithm>

#include "formula/runtime/functions/dates/months.h"

namespace dictdriver {
namespace {

constexpr int kFebruary = 2;
constexpr int kMarch = 3;

int DaysInMonthsOf30(CalendarDate start, CalendarDate end) {
  return (MonthIndex(end) - MonthIndex(start)) * 30 - start.day + end.day;
}

// An end on the last of February stays as it is.
int Us30By360Days(CalendarDate start, CalendarDate end) {
  // Otherwise 28 February to itself would count -2 days, since the next step moves the start to
  // 30.
  if (start == end) return 0;
  if (IsLastOfMonth(start)) start.day = 30;
  // Relies on the step before: a start on the 31st is already 30 here, so 31 January to 31 March
  // makes 60.
  if (start.day == 30 && end.day == 31) end.day = 30;
  return DaysInMonthsOf30(start, end);
}

int European30By360Days(CalendarDate start, CalendarDate end) {
  // Unlike the US rule, this leaves the end of February alone.
  start.day = std::min(start.day, 30);
  end.day = std::min(end.day, 30);
  return DaysInMonthsOf30(start, end);
}

// For a span of less than a year that crosses a new year.
int LengthOfYearAcrossNewYear(CalendarDate start, CalendarDate end) {
  // An end on or after the last of February takes its own year's length. Otherwise the start's
  // year counts, unless the start lies after 1 March and so past any 29 February.
  if (end.month > kFebruary || (end.month == kFebruary && IsLastOfMonth(end))) return DaysInYear(end.year);
  const bool starts_after_march_first = start.month > kMarch || (start.month == kMarch && start.day > 1);
  return starts_after_march_first ? 365 : DaysInYear(start.year);
}

double ActualYearLength(DayNumber start_day, DayNumber end_day) {
  const CalendarDate start = JulianDayToDate(start_day);
  const CalendarDate end = JulianDayToDate(end_day);
  if (start.year == end.year) return DaysInYear(start.year);

  if (end.year == start.year + 1) {
    // A span of exactly one year is its own year length, which makes the fraction 1.
    if (end.month == start.month && end.day == start.day) return ActualDays(start_day, end_day);
    const CalendarDate anniversary = AlignDayOfMonth({end.year, start.month, 1}, start);
    if (DayNumberOf(anniversary) > end_day) return LengthOfYearAcrossNewYear(start, end);
  }
  // The average over all calendar years touched: 2019 to 2021 gives 1096 / 3, about 365.33.
  return ActualDays(DateToJulianDay(start.year, 1, 1), DateToJulianDay(end.year + 1, 1, 1)) /
         (end.year - start.year + 1);
}

}  // namespace

DayCount DayCountBasis(DayNumber start, DayNumber end, Basis basis) {
  switch (basis) {
    case Basis::kUs30By360:
      return {static_cast<double>(Us30By360Days(JulianDayToDate(start), JulianDayToDate(end))), 360};
    case Basis::kEuropean30By360:
      return {static_cast<double>(European30By360Days(JulianDayToDate(start), JulianDayToDate(end))), 360};
    case Basis::kActualBy360: return {ActualDays(start, end), 360};
    case Basis::kActualBy365: return {ActualDays(start, end), 365};
    case Basis::kActualByActual: break;
  }
  return {ActualDays(start, end), ActualYearLength(start, end)};
}

}  // namespace dictdriver
