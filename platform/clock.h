#pragma once

#include <chrono>
#include <cstdint>

#include "platform/civil_time.h"

namespace dictdriver::platform {

class Clock {
 public:
  virtual ~Clock() = default;

  virtual CivilTime LocalNow() = 0;

  // Seconds since 1970-01-01 00:00 UTC.
  virtual int64_t UnixSeconds() = 0;

  // For measuring intervals; it never goes back.
  virtual std::chrono::milliseconds Ticks() = 0;
};

Clock& GetClock();

// Borrows `clock` until the next call; null restores the system's. Answers the previous replacement.
Clock* SetClock(Clock* clock);

}  // namespace dictdriver::platform
