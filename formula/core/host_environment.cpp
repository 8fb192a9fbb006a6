#include "formula/core/host_environment.h"

#include "tolib/dates.h"

namespace dictdriver {

int32_t FLHostEnvironment::GetPrintDate() {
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
  return holder ? holder->GetValue(data) : CSErrorCode::kOk;
}

void FLHostEnvironment::SetPrintDateTime(int32_t day, int32_t seconds) {
  print_date_ = day == kNoDate ? TodayJulianDay() : day;
  print_time_ = seconds == kNoTime ? NowSecondsOfDay() : seconds;
}

}  // namespace dictdriver
