#include "formula/runtime/instructions/comparisons.h"

#include "formula/runtime/comparison.h"

namespace dictdriver {
namespace {

using enum FLCompareOp;

bool ReplaceOperands(FLRuntime& runtime, std::optional<bool> truth) {
  if (!truth) return runtime.RaiseTypeError();
  runtime.Pop();
  runtime.At(0).SetBoolean(*truth);
  return true;
}

bool CompareTopNumbers(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareNumbers(runtime.GetNumberArg(1), op, runtime.GetNumberArg(0)));
}

bool CompareTopBooleans(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareBooleans(runtime.GetBooleanArg(1), op, runtime.GetBooleanArg(0)));
}

bool CompareTopDates(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareIntegers(runtime.GetDateArg(1), op, runtime.GetDateArg(0)));
}

bool CompareTopTimes(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareIntegers(runtime.GetTimeArg(1), op, runtime.GetTimeArg(0)));
}

bool CompareTopDateTimes(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareDateTimes(runtime.GetDateTimeArg(1), op, runtime.GetDateTimeArg(0)));
}

bool CompareTopStrings(FLRuntime& runtime, FLCompareOp op) {
  const FLValue& left = runtime.At(1);
  const FLValue& right = runtime.At(0);
  if (left.tag() != FLValueTag::kString || right.tag() != FLValueTag::kString) {
    return runtime.RaiseTypeError();
  }
  return ReplaceOperands(runtime, CompareStrings(left.text(), op, right.text(), runtime.case_sensitive()));
}

bool CompareTopWithRange(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime,
                         CompareValueWithRange(runtime.At(1), op, runtime.At(0), runtime.case_sensitive()));
}

bool CompareTopWithArray(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime,
                         CompareValueWithArray(runtime.At(1), op, runtime.At(0), runtime.case_sensitive()));
}

}  // namespace

bool CompareTop(FLRuntime& runtime, FLOpcode opcode) {
  using enum FLOpcode;
  switch (opcode) {
    case kEqualNumber:
    case kEqualCurrency: return CompareTopNumbers(runtime, kEqual);
    case kEqualBoolean: return CompareTopBooleans(runtime, kEqual);
    case kEqualDate: return CompareTopDates(runtime, kEqual);
    case kEqualTime: return CompareTopTimes(runtime, kEqual);
    case kEqualDateTime: return CompareTopDateTimes(runtime, kEqual);
    case kEqualString: return CompareTopStrings(runtime, kEqual);

    case kLikeString: return CompareTopStrings(runtime, kLike);
    case kLikeStringArray: return CompareTopWithArray(runtime, kLike);
    case kStartsWithString: return CompareTopStrings(runtime, kStartsWith);
    case kStartsWithStringArray: return CompareTopWithArray(runtime, kStartsWith);
    case kInString: return CompareTopStrings(runtime, kIn);

    case kLessNumber:
    case kLessCurrency: return CompareTopNumbers(runtime, kLess);
    case kLessDate: return CompareTopDates(runtime, kLess);
    case kLessTime: return CompareTopTimes(runtime, kLess);
    case kLessDateTime: return CompareTopDateTimes(runtime, kLess);
    case kLessString: return CompareTopStrings(runtime, kLess);
    case kLessNumberRange:
    case kLessCurrencyRange:
    case kLessDateRange:
    case kLessTimeRange:
    case kLessDateTimeRange:
    case kLessStringRange: return CompareTopWithRange(runtime, kLess);

    case kGreaterNumber:
    case kGreaterCurrency: return CompareTopNumbers(runtime, kGreater);
    case kGreaterDate: return CompareTopDates(runtime, kGreater);
    case kGreaterTime: return CompareTopTimes(runtime, kGreater);
    case kGreaterDateTime: return CompareTopDateTimes(runtime, kGreater);
    case kGreaterString: return CompareTopStrings(runtime, kGreater);
    case kGreaterNumberRange:
    case kGreaterCurrencyRange:
    case kGreaterDateRange:
    case kGreaterTimeRange:
    case kGreaterDateTimeRange:
    case kGreaterStringRange: return CompareTopWithRange(runtime, kGreater);

    default: break;
  }
  if (opcode >= kInNumberRange && opcode <= kInStringRange) return CompareTopWithRange(runtime, kIn);
  if (opcode >= kInNumberArray && opcode <= kInStringArray) return CompareTopWithArray(runtime, kEqual);
  if (opcode >= kInNumberRangeArray && opcode <= kInStringRangeArray) {
    return CompareTopWithArray(runtime, kIn);
  }
  return runtime.RaiseError(FLRuntimeError::kEvaluationFailed);
}

bool NotTop(FLRuntime& runtime) {
  FLValue& top = runtime.At(0);
  if (top.tag() != FLValueTag::kBoolean) return runtime.RaiseTypeError();
  top.SetBoolean(!top.boolean());
  return true;
}

}  // namespace dictdriver
