// Hours are those of the day, from 0 to 23.
#pragma once

#include "platform/text.h"

namespace dictdriver {

constexpr int kNoon = 12;

constexpr int HourOnTwelveHourClock(int hour) { return hour % kNoon == 0 ? kNoon : hour % kNoon; }

struct Designators {
  TextView am;
  TextView pm;

  TextView Of(int hour) const { return hour < kNoon ? am : pm; }
};

}  // namespace dictdriver
