// Day numbers and seconds of day: the one form of dates and times in the whole system.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/civil_time.h"

namespace dictdriver {

// Days since -4713-01-01: from year 1 on, the Julian Day Number less one. The calendar is Gregorian from
// 1582-10-15 and Julian before, and the year before 1 is -1.
using DayNumber = int32_t;
// Seconds after midnight.
using SecondsOfDay = int32_t;

inline constexpr DayNumber kNoDate = -1;
inline constexpr SecondsOfDay kNoTime = -1;
inline constexpr DayNumber kOleEpochDay = 2415018;  // 1899-12-30
inline constexpr DayNumber kLastDay = 5373483;      // 9999-12-31

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
using platform::kSecondsPerDay;
inline constexpr int kDaysPerWeek = 7;
inline constexpr int kMonthsPerYear = 12;

using CalendarDate = platform::CivilDate;

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const TimeOfDay&) const = default;
};

// kNoDate unless the date exists in a year from -4713 to 32767. Year 0 and 1582-10-05 to 14 are accepted,
// and share their numbers with year -1 and with 1582-10-15 to 24.
DayNumber DateToJulianDay(int year, int month, int day);
// Any number gives a date, whose year is kept to 16 bits: test for kNoDate first.
CalendarDate JulianDayToDate(DayNumber day);

// The whole part of the OLE date of a date that a day number gives; nothing outside the years 100 to 9999.
// The OLE calendar is Gregorian in every year, so the Julian February 29 of a year such as 1500, which it
// lacks, crosses as the day after February 28: March 1.
std::optional<int32_t> OleDayOfCalendarDate(CalendarDate date);

// kNoTime unless the time exists.
SecondsOfDay TimeToSeconds(int hour, int minute, int second);
// Hours are not reduced to one day. Test for kNoTime first.
TimeOfDay SecondsToTime(SecondsOfDay seconds);

// These three follow the Gregorian rule in every year, also where day numbers follow the Julian one.
constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
constexpr int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }
int DaysInMonth(int year, int month_from_zero);

// Weeks run from Sunday (weekday 1) to Saturday (7).
struct WeekAndDay {
  int32_t week = 0;
  int weekday = 0;
};
constexpr WeekAndDay WeekAndDayOfWeek(DayNumber day) {
  const uint32_t days_since_sunday = static_cast<uint32_t>(day) + 2;
  return {static_cast<int32_t>(days_since_sunday / kDaysPerWeek),
          static_cast<int>(days_since_sunday % kDaysPerWeek) + 1};
}
constexpr int DayOfWeek(DayNumber day) { return WeekAndDayOfWeek(day).weekday; }

// From the local clock.
DayNumber TodayJulianDay();
SecondsOfDay NowSecondsOfDay();

}  // namespace dictdriver
