// Dates as people write them, Gregorian in every year, and their automation form.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "dictdriver/automation.h"

namespace dictdriver::platform {

constexpr int32_t kSecondsPerDay = 86400;

struct CivilDate {
  int year = 0;
  int month = 0;  // from 1
  int day = 0;    // from 1

  bool operator==(const CivilDate&) const = default;
};

struct CivilTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  int32_t SecondsOfDay() const { return (hour * 60 + minute) * 60 + second; }
  bool operator==(const CivilTime&) const = default;
};

// The whole part of a DATE. Both directions answer nothing outside the years 100 to 9999.
std::optional<int32_t> OleDayFromDate(CivilDate date);
std::optional<CivilDate> DateFromOleDay(int64_t day);

// The time of day counts away from zero, also on the days before 1899-12-30.
constexpr DATE MakeOleDate(int32_t day, double seconds_of_day) {
  const double fraction = seconds_of_day / kSecondsPerDay;
  return day < 0 ? day - fraction : day + fraction;
}

// Nothing for a date or time that does not exist.
std::optional<DATE> ToOleDate(const CivilTime& time);

// Rounds to the nearest second, which may be the first of the next day.
std::optional<CivilTime> FromOleDate(DATE date);

// In the process's time zone.
CivilTime LocalTimeOf(const timespec& instant);

}  // namespace dictdriver::platform
