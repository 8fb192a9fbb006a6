// The conventions by which securities count days and years.
#pragma once

#include <cstdint>

#include "tolib/dates.h"

namespace dictdriver {

// The numbers are those of the functions' basis argument.
enum class Basis : uint8_t {
  kUs30By360 = 0,
  kActualByActual = 1,
  kActualBy360 = 2,
  kActualBy365 = 3,
  kEuropean30By360 = 4,
};

struct DayCount {
  double days;
  double year_length;

  double Years() const { return days / year_length; }
};

// For the formulas that take every year as 365 days.
inline constexpr double kYearsPerDay = 1.0 / 365;

// Negative when `end` comes first.
DayCount DayCountBasis(DayNumber start, DayNumber end, Basis basis);

constexpr double ActualDays(DayNumber start, DayNumber end) { return static_cast<double>(end) - start; }

}  // namespace dictdriver
