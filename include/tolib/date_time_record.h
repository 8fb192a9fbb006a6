#pragma once

#include <cstdint>

#include "platform/text.h"
#include "tolib/dates.h"

namespace dictdriver {

// The value of a date, a time or a date-time at the driver's interface.
struct DateTimeRecord {
  DayNumber day = kNoDate;
  SecondsOfDay seconds = kNoTime;
  uint32_t nanoseconds = 0;

  // Rounds to whole milliseconds. A value that is not finite, or whose day does not fit a day number, gives
  // neither date nor time; one before the year 100 gives no date.
  static DateTimeRecord FromVariantDate(double ole_date);
  // No date, and a date before the year 100, count as day 0.0. A Julian February 29 that the Gregorian
  // calendar lacks is March 1.
  double ToVariantDate() const;

  CalendarDate GetDate() const { return JulianDayToDate(day); }
  TimeOfDay GetTime() const { return SecondsToTime(seconds); }

  // An impossible date becomes kNoDate; a time is not checked.
  void SetDate(CalendarDate date) { day = DateToJulianDay(date.year, date.month, date.day); }
  void SetTime(TimeOfDay time) {
    seconds = time.hour * kSecondsPerHour + time.minute * kSecondsPerMinute + time.second;
  }
  static DateTimeRecord FromSystemTime(const platform::CivilTime& time);
  platform::CivilTime ToSystemTime() const;

  // From the local clock.
  void SetNow();
  void SetToday() { *this = {TodayJulianDay(), 0, 0}; }

  bool operator==(const DateTimeRecord&) const = default;
};
static_assert(sizeof(DateTimeRecord) == 12);

// For example "2000/01/01 12:00:00.12". Empty for a value that has no date.
CString FormatTimestampText(double ole_date);

}  // namespace dictdriver
