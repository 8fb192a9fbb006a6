/*
 * Supplies the environment's serial number, its print date and time, and the default way to read
 * an object's current data.
 */
#include "formula/core/host_environment.h"

#include <atomic>

#include "tolib/dates.h"

namespace dictdriver {
namespace {

// From 1, so that 0 stands for no environment.
uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough, since the number only has to be unique and guards no other data.
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

FLHostEnvironment::FLHostEnvironment() : serial_(NextSerial()) {}

int32_t FLHostEnvironment::GetPrintDate() {
  // Fixed on first use, so later calls in a run agree even if the day changes meanwhile.
  if (print_date_ == kNoDate) print_date_ = TodayJulianDay();
  return print_date_;
}

int32_t FLHostEnvironment::GetPrintTime() {
  if (print_time_ == kNoTime) print_time_ = NowSecondsOfDay();
  return print_time_;
}

CSErrorCode FLHostEnvironment::GetCurrentData(FLHostObject& object, FLHostData& data,
                                              RefPtr<FLHostValue>& holder) {
  if (const CSErrorCode code = GetCurrentValue(object, holder); Failed(code)) return code;
  // An empty holder is a success that leaves the data null, as it arrived.
  return holder ? holder->GetValue(data) : CSErrorCode::kOk;
}

void FLHostEnvironment::SetPrintDateTime(int32_t day, int32_t seconds) {
  print_date_ = day == kNoDate ? TodayJulianDay() : day;
  print_time_ = seconds == kNoTime ? NowSecondsOfDay() : seconds;
}

}  // namespace dictdriver
