/*
 * Builds ranges, arrays and default values on the operand stack, where At(0) is the top and
 * operands pushed earlier lie deeper. A range built from operands passes through three steps: the
 * bounds are popped, missing or null sides are settled, and PushRange checks the tags and pushes
 * the result. Arrays take their shape from the declared type and their first element. A false
 * result tells the caller that an error was raised or no slot was to be had.
 */
#include "formula/runtime/instructions/collections.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace dictdriver {
namespace {

bool IsNullMoment(const FLValue& value) {
  switch (value.tag()) {
    case FLValueTag::kDate: return value.day() == kNoDate;
    case FLValueTag::kTime: return value.seconds() == kNoTime;
    // A date-time counts as null when both parts are missing; with just one part missing it
    // remains a real bound.
    case FLValueTag::kDateTime: return value.day() == kNoDate && value.seconds() == kNoTime;
    default: return false;
  }
}

void PopInto(FLRuntime& runtime, FLValue& value) {
  value.Take(runtime.At(0));
  runtime.Pop();
}

// Among numbers, the first element decides whether they are Integers.
FLArrayShape ShapeOfArray(FLValueType array_type, const FLValue* first) {
  FLValueTag tag = TagOfType(GetScalarType(array_type));
  if (tag == FLValueTag::kNumber && first && first->scalar_tag() == FLValueTag::kInteger) {
    tag = FLValueTag::kInteger;
  }
  // The scalar tag moves to the second place for ranges: an array of date ranges gives {kRange,
  // kDate}, an array of dates {kDate, kNone}.
  if (IsRangeArrayType(array_type)) return {FLValueTag::kRange, tag};
  return {tag, FLValueTag::kNone};
}

}  // namespace

bool PushRange(FLRuntime& runtime, FLValue& lower, FLValue& upper, FLRangeFlags flags) {
  if (!CanBoundRange(lower.tag()) || upper.tag() != lower.tag()) return runtime.RaiseTypeError();
  FLValue* slot = runtime.PushSlot();
  if (slot) slot->SetRange(lower, upper, flags);
  return slot != nullptr;
}

bool MakeRange(FLRuntime& runtime, FLValue& lower, FLValue& upper, FLRangeFlags flags) {
  if (!flags.HasLower() && !flags.HasUpper()) return runtime.RaiseTypeError();
  // PushRange demands equal tags, so a missing side borrows the default of the other side's type.
  // At least one side is present here, or there would be no type to borrow.
  if (!flags.HasLower()) lower = FLValue::DefaultOf(upper.type());
  if (!flags.HasUpper()) upper = FLValue::DefaultOf(lower.type());
  if (lower.tag() == FLValueTag::kInteger) return runtime.RaiseTypeError();
  // Two null dates pass the check at the top, since the flags call them present, and become a
  // range that is open on both sides.
  if (IsNullMoment(lower)) flags.bits |= FLRangeFlags::kNoLower;
  if (IsNullMoment(upper)) flags.bits |= FLRangeFlags::kNoUpper;
  return PushRange(runtime, lower, upper, flags);
}

bool MakeRangeFromOperands(FLRuntime& runtime, FLRangeFlags flags) {
  FLValue lower;
  FLValue upper;
  // The upper bound was pushed last, so it comes off first. A side that the flags call missing has
  // no operand, and popping for it would remove an unrelated value.
  if (flags.HasUpper()) PopInto(runtime, upper);
  if (flags.HasLower()) PopInto(runtime, lower);
  return MakeRange(runtime, lower, upper, flags);
}

bool MakeArray(FLRuntime& runtime, FLValueType array_type, size_t count) {
  if (!IsArrayType(array_type)) return runtime.RaiseTypeError();
  // The first element lies deepest: of three values it is At(2). With a count of 0 the subtraction
  // would wrap, hence the null pointer.
  const FLArrayShape shape = ShapeOfArray(array_type, count > 0 ? &runtime.At(count - 1) : nullptr);
  return runtime.BuildArray(shape.element_tag, shape.range_element_tag, count);
}

std::optional<FLValue> MakeArrayValue(FLValueType array_type, std::vector<FLValue> elements) {
  if (!IsArrayType(array_type)) return std::nullopt;
  const FLArrayShape shape = ShapeOfArray(array_type, elements.empty() ? nullptr : &elements.front());
  const auto admitted = [&shape](const FLValue& element) { return shape.Admits(element); };
  // The elements are checked before the move below, which gives them away.
  if (!shape.IsValid() || !std::ranges::all_of(elements, admitted)) return std::nullopt;
  return FLValue::Array(shape.element_tag, std::move(elements), shape.range_element_tag);
}

bool ConcatenateArrays(FLRuntime& runtime) {
  FLValue& left = runtime.At(1);
  FLValue& right = runtime.At(0);
  if (left.tag() != FLValueTag::kArray || right.tag() != FLValueTag::kArray) return runtime.RaiseTypeError();

  std::vector<FLValue>& joined = left.elements();
  std::vector<FLValue>& more = right.elements();
  // The length is checked before anything moves, so an error leaves both arrays whole.
  if (joined.size() + more.size() > kMaxFormulaArrayLength) {
    return runtime.RaiseError(FLRuntimeError::kInvalidArraySize);
  }
  const bool alike = left.element_tag() == right.element_tag() && left.scalar_tag() == right.scalar_tag();
  // An empty right array fits whatever its tags are, because it adds nothing and the result keeps
  // the tags of the left one.
  if (!alike && !more.empty()) return runtime.RaiseTypeError();

  joined.insert(joined.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  runtime.Pop();
  return true;
}

bool PushDefaultValue(FLRuntime& runtime, FLValueType type) {
  FLValue value = FLValue::DefaultOf(type);
  return value.tag() == FLValueTag::kNone ? runtime.RaiseTypeError() : runtime.Push(std::move(value));
}

}  // namespace dictdriver
