#pragma once

#include <cstdint>

#include "tolib/dates.h"

namespace dictdriver {

// Both ends belong to the range. Day 0 is an open start, kLastDay an open end.
struct DayRange {
  DayNumber first = kNoDate;
  DayNumber last = kNoDate;
  bool operator==(const DayRange&) const = default;
};

// In the order of the formula functions of the same names.
enum class RelativeDateRange : uint8_t {
  kWeekToDateFromSun,
  kMonthToDate,
  kYearToDate,
  kLast7Days,
  kLast4WeeksToSun,
  kLastFullWeek,
  kLastFullMonth,
  kAllDatesToToday,
  kAllDatesToYesterday,
  kAllDatesFromToday,
  kAllDatesFromTomorrow,
  kAged0To30Days,
  kAged31To60Days,
  kAged61To90Days,
  kOver90Days,
  kNext30Days,
  kNext31To60Days,
  kNext61To90Days,
  kNext91To365Days,
  kCalendar1stQtr,
  kCalendar2ndQtr,
  kCalendar3rdQtr,
  kCalendar4thQtr,
  kCalendar1stHalf,
  kCalendar2ndHalf,
  kLastYearMTD,
  kLastYearYTD,
};

DayRange GetRelativeDateRange(RelativeDateRange range, DayNumber today);

}  // namespace dictdriver
