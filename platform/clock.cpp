/*
 * Supplies the process's clock: the system's own, or whatever SetClock has put in its place.
 */
#include "platform/clock.h"

#include "platform/process_wide.h"

namespace dictdriver::platform {
namespace {

struct SystemClock : Clock {
  CivilTime LocalNow() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return LocalTimeOf(now);
  }

  int64_t UnixSeconds() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
  }

  std::chrono::milliseconds Ticks() override {
    // The steady clock's starting point is arbitrary, so only the difference between two readings
    // means anything. Setting the system's date does not disturb it.
    const auto now = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  }
};

constinit Replaceable<Clock, SystemClock> current_clock;

}  // namespace

Clock& GetClock() { return current_clock.Get(); }
Clock* SetClock(Clock* clock) { return current_clock.Replace(clock); }

}  // namespace dictdriver::platform
