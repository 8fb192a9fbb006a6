/*
 * Converts the top value in place: to a range, to Currency or to a date-time. The entry points
 * check the tag or type first, because the helpers call elements() on whatever is not a scalar
 * they know. Arrays and ranges carry a scalar tag of their own, which is changed along with their
 * parts.
 */
#include "formula/runtime/instructions/conversions.h"

#include "formula/runtime/comparison.h"

namespace dictdriver {
namespace {

constexpr SecondsOfDay kFirstSecond = 0;
constexpr SecondsOfDay kLastSecond = kSecondsPerDay - 1;

void WidenToRange(FLValue& value) {
  FLValue lower;
  FLValue upper;
  // The copy comes before Take, which may leave nothing behind to copy. The empty flags mean that
  // both bounds are present and included, so 5 becomes 5 to 5.
  upper.Assign(value);
  lower.Take(value);
  value.SetRange(lower, upper, {});
}

void GiveTime(FLValue& date, SecondsOfDay seconds) { date.SetDateTime({date.day(), seconds}); }

void GiveTimesToBounds(FLValue& range) {
  // Normalizing comes first, so that the flags read next belong to the bounds as they then stand.
  NormalizeRange(range, /*case_sensitive=*/true);
  const FLRangeFlags flags = range.flags();
  // An excluded day must be left out whole. After day 10, excluded, starts from its last second,
  // so the first moment inside is the start of day 11; before day 10 ends at its first second.
  const SecondsOfDay start = flags.LowerIncluded() ? kFirstSecond : kLastSecond;
  const SecondsOfDay end = flags.UpperIncluded() ? kLastSecond : kFirstSecond;
  GiveTime(range.lower(), flags.HasLower() ? start : kNoTime);
  GiveTime(range.upper(), flags.HasUpper() ? end : kNoTime);
}

void GiveTimes(FLValue& value) {
  if (value.tag() == FLValueTag::kDate) return GiveTime(value, kFirstSecond);
  if (value.tag() == FLValueTag::kRange) {
    GiveTimesToBounds(value);
  } else {
    for (FLValue& element : value.elements()) GiveTimes(element);
  }
  // The parts have new tags now, and the container must agree with them, even when it is an empty
  // array.
  value.set_scalar_tag(FLValueTag::kDateTime);
}

}  // namespace

bool ConvertToRange(FLRuntime& runtime) {
  if (!CanBoundRange(runtime.At(0).tag())) return runtime.RaiseTypeError();
  WidenToRange(runtime.At(0));
  return true;
}

bool ConvertToRangeArray(FLRuntime& runtime) {
  FLValue& array = runtime.At(0);
  if (array.tag() != FLValueTag::kArray || !CanBoundRange(array.element_tag())) {
    return runtime.RaiseTypeError();
  }
  for (FLValue& element : array.elements()) WidenToRange(element);
  // The loop changed the elements but not the array's own tag, which still names the old scalar
  // and now becomes the tag of the bounds.
  array = FLValue::Array(FLValueTag::kRange, std::move(array.elements()), array.element_tag());
  return true;
}

bool ConvertToCurrency(FLRuntime& runtime, FLValueType from) {
  if (runtime.At(0).type() != from) return runtime.RaiseTypeError();
  RetagNumbers(runtime.At(0), FLValueTag::kCurrency);
  return true;
}

bool ConvertToDateTime(FLRuntime& runtime, FLValueType from) {
  if (runtime.At(0).type() != from) return runtime.RaiseTypeError();
  GiveTimes(runtime.At(0));
  return true;
}

bool ConvertToDayEnd(FLRuntime& runtime) {
  if (runtime.At(0).tag() != FLValueTag::kDate) return runtime.RaiseTypeError();
  GiveTime(runtime.At(0), kLastSecond);
  return true;
}

void RetagNumbers(FLValue& value, FLValueTag tag) {
  if (IsScaledTag(value.tag())) return value.SetNumber(value.number(), tag);
  // Recursion reaches the numbers in nested shapes, such as an array of ranges.
  for (FLValue& part : value.elements()) RetagNumbers(part, tag);
  value.set_scalar_tag(tag);
}

}  // namespace dictdriver
