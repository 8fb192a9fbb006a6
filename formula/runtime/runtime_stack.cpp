// Reading and making the values on the stack.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "formula/runtime/runtime.h"

namespace dictdriver {

bool FLRuntime::BuildArray(FLValueTag element_tag, FLValueTag range_element_tag, size_t count) {
  const FLArrayShape shape{element_tag, range_element_tag};
  if (!shape.IsValid()) return RaiseTypeError();

  spare_array_.SetArray(element_tag, range_element_tag);
  spare_array_.elements().reserve(count);
  for (FLValue& value : Top(count)) {
    if (!shape.Admits(value)) return RaiseTypeError();
    spare_array_.elements().emplace_back().Take(value);
  }
  Pop(count);
  FLValue* slot = PushSlot();
  if (slot) std::swap(*slot, spare_array_);
  return slot != nullptr;
}

bool FLRuntime::PushCheckedDate(int64_t day) {
  if (!IsFormulaDay(day)) return RaiseError(FLRuntimeError::kYearOutOfRange);
  return PushDate(static_cast<DayNumber>(day));
}

std::optional<int32_t> FLRuntime::GetIntegerArg(size_t depth) {
  const FLValue& value = At(depth);
  if (IsScaledTag(value.tag())) return ScaledToInteger(value.number());
  if (value.tag() == FLValueTag::kInteger) return value.integer();
  RaiseTypeError();
  return std::nullopt;
}

DayNumber FLRuntime::GetDateArg(size_t depth) {
  return At(depth).tag() == FLValueTag::kDate ? At(depth).day() : GetDateTimeArg(depth).day;
}

SecondsOfDay FLRuntime::GetTimeArg(size_t depth) {
  return At(depth).tag() == FLValueTag::kTime ? At(depth).seconds() : GetDateTimeArg(depth).seconds;
}

DateTimePair FLRuntime::GetDateTimeArg(size_t depth) {
  if (At(depth).tag() == FLValueTag::kDateTime) return At(depth).date_time();
  RaiseTypeError();
  return {kNoDate, kNoTime};
}

TextView FLRuntime::GetStringArg(size_t depth) {
  if (At(depth).tag() == FLValueTag::kString) return At(depth).text();
  RaiseTypeError();
  return {};
}

int32_t FLRuntime::ToRoundedInteger(const FLValue& value) {
  using Limits = std::numeric_limits<int32_t>;
  if (!IsScaledTag(value.tag())) return IntegerOf(value);
  const double whole = RoundScaledToWhole(value.number()) / kNumberScale;
  return std::isnan(whole) ? 0
                           : static_cast<int32_t>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

int32_t FLRuntime::IntegerOf(const FLValue& value) {
  if (value.tag() == FLValueTag::kInteger) return value.integer();
  RaiseTypeError();
  return 0;
}

}  // namespace dictdriver
