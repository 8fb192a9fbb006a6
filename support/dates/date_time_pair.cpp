#include "tolib/date_time_pair.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dictdriver {

void DateTimePair::Normalize() {
  const SecondsOfDay time = WrapSecondsOfDay(seconds);
  day = static_cast<DayNumber>(day + (int64_t{seconds} - time) / kSecondsPerDay);
  seconds = time;
}

DateTimePair SplitDayFraction(double days) {
  using Limits = std::numeric_limits<DayNumber>;
  if (std::isnan(days)) return {Limits::min(), 0};
  double whole = 0;
  const double fraction = std::modf(days, &whole);
  return {static_cast<DayNumber>(std::clamp<double>(whole, Limits::min(), Limits::max())),
          static_cast<SecondsOfDay>(fraction * kSecondsPerDay)};
}

SecondsOfDay WrapSecondsOfDay(int64_t seconds) {
  const auto rest = static_cast<SecondsOfDay>(seconds % kSecondsPerDay);
  return rest < 0 ? rest + kSecondsPerDay : rest;
}

}  // namespace dictdriver
