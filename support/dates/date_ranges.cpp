#include "tolib/date_ranges.h"

namespace dictdriver {
namespace {

// Whole months, from the first of `month` on. Month 0 is the December before.
DayRange Months(int year, int month, int count) {
  const auto first_of = [year](int m) {
    if (m < 1) return DateToJulianDay(year - 1, m + kMonthsPerYear, 1);
    if (m > kMonthsPerYear) return DateToJulianDay(year + 1, m - kMonthsPerYear, 1);
    return DateToJulianDay(year, m, 1);
  };
  return {first_of(month), first_of(month + count) - 1};
}

DayNumber SameDayLastYear(const CalendarDate& date) {
  const bool leap_day = date.month == 2 && date.day == 29;
  return DateToJulianDay(date.year - 1, date.month, leap_day ? 28 : date.day);
}

}  // namespace

DayRange GetRelativeDateRange(RelativeDateRange range, DayNumber today) {
  using enum RelativeDateRange;
  const CalendarDate date = JulianDayToDate(today);
  const DayNumber sunday = today - (DayOfWeek(today) - 1);
  switch (range) {
    case kWeekToDateFromSun: return {sunday, today};
    case kMonthToDate: return {DateToJulianDay(date.year, date.month, 1), today};
    case kYearToDate: return {DateToJulianDay(date.year, 1, 1), today};
    case kLast7Days: return {today - 6, today};
    case kLast4WeeksToSun: return {sunday - 27, sunday};
    case kLastFullWeek: return {sunday - 7, sunday - 1};
    case kLastFullMonth: return {Months(date.year, date.month - 1, 1).first, today - date.day};
    case kAllDatesToToday: return {0, today};
    case kAllDatesToYesterday: return {0, today - 1};
    case kAllDatesFromToday: return {today, kLastDay};
    case kAllDatesFromTomorrow: return {today + 1, kLastDay};
    case kAged0To30Days: return {today - 30, today};
    case kAged31To60Days: return {today - 60, today - 31};
    case kAged61To90Days: return {today - 90, today - 61};
    case kOver90Days: return {0, today - 91};
    case kNext30Days: return {today, today + 30};
    case kNext31To60Days: return {today + 31, today + 60};
    case kNext61To90Days: return {today + 61, today + 90};
    case kNext91To365Days: return {today + 91, today + 365};
    case kCalendar1stQtr: return Months(date.year, 1, 3);
    case kCalendar2ndQtr: return Months(date.year, 4, 3);
    case kCalendar3rdQtr: return Months(date.year, 7, 3);
    case kCalendar4thQtr: return Months(date.year, 10, 3);
    case kCalendar1stHalf: return Months(date.year, 1, 6);
    case kCalendar2ndHalf: return Months(date.year, 7, 6);
    case kLastYearMTD: return {DateToJulianDay(date.year - 1, date.month, 1), SameDayLastYear(date)};
    case kLastYearYTD: return {DateToJulianDay(date.year - 1, 1, 1), SameDayLastYear(date)};
  }
  return {};
}

}  // namespace dictdriver
