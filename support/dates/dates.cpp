#include "tolib/dates.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/clock.h"

namespace dictdriver {
namespace {

constexpr int kFirstYear = -4713;
constexpr int kLastYear = std::numeric_limits<int16_t>::max();
constexpr int kReformYear = 1582;
constexpr int kFirstGregorianDate = 1582'10'15;
constexpr double kFirstGregorianJulianDay = 2299161;
constexpr double kLastJulianDayBeforeYearOne = 1721423;
constexpr int kFebruary = 2;
constexpr int kLeapDay = 29;
constexpr std::array<int, kMonthsPerYear> kDaysPerMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int LengthOfMonth(int month, bool leap_year) {
  return kDaysPerMonth.at(month - 1) + (month == kFebruary && leap_year ? 1 : 0);
}

// The classic astronomical formula, whose year begins in March. Stored day numbers depend on how it
// truncates.
DayNumber JulianDayFromDate(int year, int month, int day) {
  if (year < 0) ++year;
  if (month <= kFebruary) {
    --year;
    month += kMonthsPerYear;
  }
  int skipped_leap_days = 0;
  if (year * 10000 + month * 100 + day >= kFirstGregorianDate) {
    const int century = year / 100;
    skipped_leap_days = century - century / 4 - 2;
  }
  return static_cast<int>(365.25 * year) + static_cast<int>(30.6001 * (month + 1)) + day - skipped_leap_days +
         1720994;
}

}  // namespace

DayNumber DateToJulianDay(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > kMonthsPerYear) return kNoDate;
  const bool leap_year = year < kReformYear ? year % 4 == 0 : IsLeapYear(year);
  if (day < 1 || day > LengthOfMonth(month, leap_year)) return kNoDate;
  return JulianDayFromDate(year, month, day);
}

CalendarDate JulianDayToDate(DayNumber day) {
  double julian_day = static_cast<uint32_t>(day) + 1.0;
  if (julian_day >= kFirstGregorianJulianDay) {
    const double centuries = std::trunc((julian_day - 1867216.25) / 36524.25);
    julian_day += 1 + centuries - std::trunc(centuries / 4);
  }
  const double shifted = julian_day + (julian_day > kLastJulianDayBeforeYearOne ? 1524 : 1158);
  const auto years = static_cast<int>((shifted - 122.1) / 365.25);
  const auto days_into_year = static_cast<int>(shifted - std::trunc(365.25 * years));
  const auto months = static_cast<int>(days_into_year / 30.6001);
  const int month = months <= 13 ? months - 1 : months - 13;
  return {.year = static_cast<int16_t>(years - (month <= kFebruary ? 4715 : 4716)),
          .month = month,
          .day = days_into_year - static_cast<int>(30.6001 * months)};
}

std::optional<int32_t> OleDayOfCalendarDate(CalendarDate date) {
  if (date.year < kReformYear && date.month == kFebruary && date.day == kLeapDay && !IsLeapYear(date.year)) {
    const std::optional<int32_t> day_before = platform::OleDayFromDate({date.year, kFebruary, kLeapDay - 1});
    return day_before ? std::optional(*day_before + 1) : std::nullopt;
  }
  return platform::OleDayFromDate(date);
}

SecondsOfDay TimeToSeconds(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return kNoTime;
  return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

TimeOfDay SecondsToTime(SecondsOfDay seconds) {
  return {seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
          seconds % kSecondsPerMinute};
}

int DaysInMonth(int year, int month_from_zero) {
  return LengthOfMonth(month_from_zero + 1, IsLeapYear(year));
}

DayNumber TodayJulianDay() {
  const CalendarDate now = platform::GetClock().LocalNow().date;
  return DateToJulianDay(now.year, now.month, now.day);
}

SecondsOfDay NowSecondsOfDay() {
  const platform::CivilTime now = platform::GetClock().LocalNow();
  return TimeToSeconds(now.hour, now.minute, now.second);
}

}  // namespace dictdriver
