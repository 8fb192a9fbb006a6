/*
 * Carries out the comparison opcodes and leaves a Boolean in place of the operands. Numbers,
 * Booleans, dates and times are read from the stack by typed getters in CompareTop. Comparisons
 * with a text, range or array go through CompareWithOwningOperand, which CompareTopWith shares for
 * a right operand kept off the stack. Each path yields an optional truth, and ReplaceOperands
 * turns an empty one into a type error.
 */
#include "formula/runtime/instructions/comparisons.h"

#include "formula/runtime/comparison.h"

namespace dictdriver {
namespace {

using enum FLCompareOp;

// Replaces the operands on the stack, of which there are one or two, by the truth.
bool ReplaceOperands(FLRuntime& runtime, size_t count, std::optional<bool> truth) {
  // The error is raised before the pop, so the operands are still on the stack then.
  if (!truth) return runtime.RaiseTypeError();
  // The slot of the left operand is reused for the result. With two operands the right one is
  // dropped first; with one, nothing is popped.
  runtime.Pop(count - 1);
  runtime.At(0).SetBoolean(*truth);
  return true;
}

bool ReplaceOperands(FLRuntime& runtime, std::optional<bool> truth) {
  return ReplaceOperands(runtime, 2, truth);
}

bool CompareTopNumbers(FLRuntime& runtime, FLCompareOp op) {
  // The left operand was pushed first and so has index 1. Swapping the indexes would turn kLess
  // into kGreater. Both are read before ReplaceOperands pops, as in the functions below.
  return ReplaceOperands(runtime, CompareNumbers(runtime.GetNumberArg(1), op, runtime.GetNumberArg(0)));
}

bool CompareTopBooleans(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareBooleans(runtime.GetBooleanArg(1), op, runtime.GetBooleanArg(0)));
}

bool CompareTopDates(FLRuntime& runtime, FLCompareOp op) {
  // Days are plain integers, as are the seconds in CompareTopTimes, so the two share
  // CompareIntegers.
  return ReplaceOperands(runtime, CompareIntegers(runtime.GetDateArg(1), op, runtime.GetDateArg(0)));
}

bool CompareTopTimes(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareIntegers(runtime.GetTimeArg(1), op, runtime.GetTimeArg(0)));
}

bool CompareTopDateTimes(FLRuntime& runtime, FLCompareOp op) {
  return ReplaceOperands(runtime, CompareDateTimes(runtime.GetDateTimeArg(1), op, runtime.GetDateTimeArg(0)));
}

std::optional<bool> CompareTexts(const FLValue& left, FLCompareOp op, const FLValue& right,
                                 bool case_sensitive) {
  // The tags are checked before text() is called, and a mismatch ends as a type error in
  // ReplaceOperands.
  if (left.tag() != FLValueTag::kString || right.tag() != FLValueTag::kString) return std::nullopt;
  return CompareStrings(left.text(), op, right.text(), case_sensitive);
}

// Of the comparisons whose right operand owns memory. Nothing for the others, and for operands that cannot be
// compared in that way.
std::optional<bool> CompareWithOwningOperand(FLOpcode opcode, const FLValue& left, const FLValue& right,
                                             bool case_sensitive) {
  using enum FLOpcode;
  switch (opcode) {
    case kEqualString: return CompareTexts(left, kEqual, right, case_sensitive);
    case kLikeString: return CompareTexts(left, kLike, right, case_sensitive);
    case kStartsWithString: return CompareTexts(left, kStartsWith, right, case_sensitive);
    case kInString: return CompareTexts(left, kIn, right, case_sensitive);
    case kLessString: return CompareTexts(left, kLess, right, case_sensitive);
    case kGreaterString: return CompareTexts(left, kGreater, right, case_sensitive);
    case kLikeStringArray: return CompareValueWithArray(left, kLike, right, case_sensitive);
    case kStartsWithStringArray: return CompareValueWithArray(left, kStartsWith, right, case_sensitive);

    // The kinds of range share one call per operator, because the element type can be read from
    // the values themselves.
    case kLessNumberRange:
    case kLessCurrencyRange:
    case kLessDateRange:
    case kLessTimeRange:
    case kLessDateTimeRange:
    case kLessStringRange: return CompareValueWithRange(left, kLess, right, case_sensitive);
    case kGreaterNumberRange:
    case kGreaterCurrencyRange:
    case kGreaterDateRange:
    case kGreaterTimeRange:
    case kGreaterDateTimeRange:
    case kGreaterStringRange: return CompareValueWithRange(left, kGreater, right, case_sensitive);

    default: break;
  }
  // This test and the two below rely on the order of the opcode enumeration. An opcode inserted
  // between the ends of a group would be handled as a member of that group, and one moved out of
  // it would end as a type error.
  if (opcode >= kInNumberRange && opcode <= kInStringRange) {
    return CompareValueWithRange(left, kIn, right, case_sensitive);
  }
  if (opcode >= kInNumberArray && opcode <= kInStringArray) {
    // Membership in an array is asked for as kEqual, not kIn, for kIn between two texts is the
    // different test that kInString makes.
    return CompareValueWithArray(left, kEqual, right, case_sensitive);
  }
  if (opcode >= kInNumberRangeArray && opcode <= kInStringRangeArray) {
    return CompareValueInRanges(left, right, case_sensitive);
  }
  // The scalar opcodes, such as kEqualNumber, end here when they come through CompareTopWith,
  // which makes them a type error.
  return std::nullopt;
}

}  // namespace

bool CompareTop(FLRuntime& runtime, FLOpcode opcode) {
  using enum FLOpcode;
  switch (opcode) {
    // Number and Currency operands are read by the same getter, so their opcodes share a case.
    case kEqualNumber:
    case kEqualCurrency: return CompareTopNumbers(runtime, kEqual);
    case kEqualBoolean: return CompareTopBooleans(runtime, kEqual);
    case kEqualDate: return CompareTopDates(runtime, kEqual);
    case kEqualTime: return CompareTopTimes(runtime, kEqual);
    case kEqualDateTime: return CompareTopDateTimes(runtime, kEqual);

    case kLessNumber:
    case kLessCurrency: return CompareTopNumbers(runtime, kLess);
    case kLessDate: return CompareTopDates(runtime, kLess);
    case kLessTime: return CompareTopTimes(runtime, kLess);
    case kLessDateTime: return CompareTopDateTimes(runtime, kLess);

    case kGreaterNumber:
    case kGreaterCurrency: return CompareTopNumbers(runtime, kGreater);
    case kGreaterDate: return CompareTopDates(runtime, kGreater);
    case kGreaterTime: return CompareTopTimes(runtime, kGreater);
    case kGreaterDateTime: return CompareTopDateTimes(runtime, kGreater);

    default: break;
  }
  // The bytes that are no opcode come here too.
  if (!IsComparison(opcode)) return runtime.RaiseTypeError();
  // The truth is worked out while the arguments are evaluated, before ReplaceOperands pops the
  // right operand and overwrites the left one that the comparison refers to.
  return ReplaceOperands(
      runtime, CompareWithOwningOperand(opcode, runtime.At(1), runtime.At(0), runtime.case_sensitive()));
}

bool CompareTopWith(FLRuntime& runtime, FLOpcode opcode, const FLValue& right) {
  // A count of 1 says that just the left operand is on the stack. The right one belongs to the
  // caller and is not changed.
  return ReplaceOperands(runtime, 1,
                         CompareWithOwningOperand(opcode, runtime.At(0), right, runtime.case_sensitive()));
}

}  // namespace dictdriver
