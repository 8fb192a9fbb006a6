#pragma once

#include <compare>
#include <cstdint>

#include "tolib/dates.h"

namespace dictdriver {

// A date-time of the formula language. Either half may be missing. It has no default values, so that it can
// be a member of a union.
struct DateTimePair {
  DayNumber day;
  SecondsOfDay seconds;

  // Brings the seconds into one day, moving whole days into the day number.
  void Normalize();

  // By day, then by seconds. A missing half comes first.
  auto operator<=>(const DateTimePair&) const = default;
};

// Whole days and the seconds of the fraction, both truncated toward zero: not normalised, and a second may be
// lost. Days that do not fit give the nearest number that does.
DateTimePair SplitDayFraction(double days);

// The time of day that many seconds after (or before) some midnight.
SecondsOfDay WrapSecondsOfDay(int64_t seconds);

constexpr int HoursFromSeconds(int32_t seconds) { return seconds / kSecondsPerHour; }
// All the minutes, not those past the hour.
constexpr int MinutesFromSeconds(int32_t seconds) { return seconds / kSecondsPerMinute; }

}  // namespace dictdriver
