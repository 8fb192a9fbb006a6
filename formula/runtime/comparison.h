// How values compare.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "formula/core/value.h"

namespace dictdriver {

enum class FLCompareOp : uint32_t {
  kLike = 11,
  kStartsWith = 12,
  kEqual = 13,
  kLess = 14,
  kGreater = 15,
  kGreaterOrEqual = 16,
  kLessOrEqual = 17,
  kIn = 18,
};

// Whether the relation holds, by the operators of T. Any other operation is false.
template <typename T>
constexpr bool Holds(const T& a, FLCompareOp op, const T& b) {
  switch (op) {
    case FLCompareOp::kEqual: return a == b;
    case FLCompareOp::kLess: return a < b;
    case FLCompareOp::kGreater: return a > b;
    case FLCompareOp::kGreaterOrEqual: return a >= b;
    case FLCompareOp::kLessOrEqual: return a <= b;
    default: return false;
  }
}

// CompareNumbers for two numbers so close that only their 15 digits can tell them apart.
bool CompareCloseNumbers(double a, FLCompareOp op, double b);

// An operation that means nothing for the type is false, as is any comparison with a NaN. The null date and
// the null time come before every other.
//
// Numbers compare to 15 significant digits. Rounding to 15 digits moves a number by far less than 1e-13 of
// it, so two that differ by more compare as they are; the interpreter runs this part inline.
[[gnu::always_inline]] inline bool CompareNumbers(double a, FLCompareOp op, double b) {
  constexpr double kCloseness = 1e-13;
  if (a == b || std::fabs(a - b) > kCloseness * std::fabs(a)) return Holds(a, op, b);
  return CompareCloseNumbers(a, op, b);
}
bool CompareIntegers(int32_t a, FLCompareOp op, int32_t b);
bool CompareBooleans(bool a, FLCompareOp op, bool b);
bool CompareDateTimes(DateTimePair a, FLCompareOp op, DateTimePair b);
// Equality and order ignore trailing blanks. kIn, which looks for `a` inside `b`, always respects case.
bool CompareStrings(TextView a, FLCompareOp op, TextView b, bool case_sensitive);

// Nothing when the two cannot be compared in that way. A range counts as if it were written in order.
std::optional<bool> CompareValues(const FLValue& a, FLCompareOp op, const FLValue& b, bool case_sensitive);

// kLess and kGreater: whether `a` begins before, or ends after, `b`.
std::optional<bool> CompareRanges(const FLValue& a, FLCompareOp op, const FLValue& b, bool case_sensitive);

// kLess and kGreater: whether `value` lies below, or above, the whole range.
std::optional<bool> CompareValueWithRange(const FLValue& value, FLCompareOp op, const FLValue& range,
                                          bool case_sensitive);

// Whether the comparison holds for any element.
std::optional<bool> CompareValueWithArray(const FLValue& value, FLCompareOp op, const FLValue& array,
                                          bool case_sensitive);

// CompareValueWithArray with kIn, quicker for a number and an array of ranges of numbers.
std::optional<bool> CompareValueInRanges(const FLValue& value, const FLValue& array, bool case_sensitive);

// Puts the bounds of a range in ascending order. Each keeps its inclusion.
void NormalizeRange(FLValue& range, bool case_sensitive);

}  // namespace dictdriver
