/*
 * Compares values, ranges and arrays. CompareValues chooses the path by its right operand; the
 * range and array paths check the tags again and answer nullopt when the operands do not fit.
 * Ranges are read through OrderedBounds, so reversed bounds need no prior normalizing. The array
 * path hands elements back to CompareValues, which is how an array of ranges is searched.
 * IsNumberInRange and the loop over scaled elements repeat the general rules for speed, so a
 * change to those rules must be made in both places.
 */
#include "formula/runtime/comparison.h"

#include <algorithm>
#include <span>
#include <utility>

#include "formula/core/scaled_number.h"
#include "tolib/number_text.h"
#include "tolib/text_compare.h"
#include "tolib/text_util.h"
#include "tolib/wildcard.h"

namespace dictdriver {
namespace {

using enum FLCompareOp;

// For two simple values of one kind.
bool CompareSimple(const FLValue& a, FLCompareOp op, const FLValue& b, bool case_sensitive) {
  // Only the tag of a selects the accessor for both operands, so callers must have matched the
  // kinds first.
  switch (a.tag()) {
    case FLValueTag::kInteger: return CompareIntegers(a.integer(), op, b.integer());
    case FLValueTag::kBoolean: return CompareBooleans(a.boolean(), op, b.boolean());
    case FLValueTag::kDate: return CompareIntegers(a.day(), op, b.day());
    case FLValueTag::kTime: return CompareIntegers(a.seconds(), op, b.seconds());
    case FLValueTag::kDateTime: return CompareDateTimes(a.date_time(), op, b.date_time());
    case FLValueTag::kString: return CompareStrings(a.text(), op, b.text(), case_sensitive);
    default: return CompareNumbers(a.number(), op, b.number());
  }
}

// A range with an open side is never reversed, nor is one whose bounds are equal.
bool IsReversed(const FLValue& range, bool case_sensitive) {
  return range.flags().HasLower() && range.flags().HasUpper() &&
         CompareSimple(range.lower(), kGreater, range.upper(), case_sensitive);
}

struct Bound {
  const FLValue* value;  // null when missing
  bool included;
};

struct Bounds {
  Bound lower;
  Bound upper;
};

// Each bound keeps its own included flag when the two trade places: from 10 excluded to 5 included
// becomes lower 5 included, upper 10 excluded. The result points into the range, which must
// outlive it.
Bounds OrderedBounds(const FLValue& range, bool case_sensitive) {
  const FLRangeFlags flags = range.flags();
  const Bound lower{flags.HasLower() ? &range.lower() : nullptr, flags.LowerIncluded()};
  const Bound upper{flags.HasUpper() ? &range.upper() : nullptr, flags.UpperIncluded()};
  return IsReversed(range, case_sensitive) ? Bounds{upper, lower} : Bounds{lower, upper};
}

bool AreSame(Bound a, Bound b, bool case_sensitive) {
  if (a.included != b.included) return false;
  // With a bound missing, the pointers are equal only if both are missing.
  return a.value && b.value ? CompareSimple(*a.value, kEqual, *b.value, case_sensitive) : a.value == b.value;
}

// `outward` is kLess for two lower bounds and kGreater for two upper ones.
bool ReachesFurther(Bound a, FLCompareOp outward, Bound b, bool case_sensitive) {
  // A missing bound reaches without limit: it goes further than a present one, but not further
  // than another missing one.
  if (!a.value || !b.value) return b.value != nullptr;
  // At equal values, an included 5 reaches further than an excluded 5, because it covers 5 itself.
  return CompareSimple(*a.value, outward, *b.value, case_sensitive) ||
         (a.included && !b.included && CompareSimple(*a.value, kEqual, *b.value, case_sensitive));
}

bool IsBelow(const FLValue& value, Bound lower, bool case_sensitive) {
  // An excluded bound counts as outside the range: 5 is below an excluded lower 5, but not below
  // an included one. Nothing is below a missing bound.
  return lower.value &&
         CompareSimple(value, lower.included ? kLess : kLessOrEqual, *lower.value, case_sensitive);
}

bool IsAbove(const FLValue& value, Bound upper, bool case_sensitive) {
  return upper.value &&
         CompareSimple(value, upper.included ? kGreater : kGreaterOrEqual, *upper.value, case_sensitive);
}

// What CompareValueWithRange comes to with kIn for a number and a range of numbers, without its questions.
bool IsNumberInRange(double value, const FLValue& range) {
  const FLRangeFlags flags = range.flags();
  Bound lower{flags.HasLower() ? &range.lower() : nullptr, flags.LowerIncluded()};
  Bound upper{flags.HasUpper() ? &range.upper() : nullptr, flags.UpperIncluded()};
  if (lower.value && upper.value && CompareNumbers(lower.value->number(), kGreater, upper.value->number())) {
    // The included flags move along with their values, as in OrderedBounds.
    std::swap(lower, upper);
  }
  // Each comparison with an operation of its own, so that CompareNumbers inlines it.
  if (lower.value && (lower.included ? CompareNumbers(value, kLess, lower.value->number())
                                     : CompareNumbers(value, kLessOrEqual, lower.value->number()))) {
    return false;
  }
  return !(upper.value && (upper.included ? CompareNumbers(value, kGreater, upper.value->number())
                                          : CompareNumbers(value, kGreaterOrEqual, upper.value->number())));
}

}  // namespace

bool CompareCloseNumbers(double a, FLCompareOp op, double b) {
  // Both sides are rounded first, so 0.30000000000000004 equals 0.3.
  return Holds(RoundTo15SignificantDigits(a), op, RoundTo15SignificantDigits(b));
}

bool CompareIntegers(int32_t a, FLCompareOp op, int32_t b) { return Holds(a, op, b); }

bool CompareBooleans(bool a, FLCompareOp op, bool b) {
  // These two operations answer false even for equal operands, so true >= true is false.
  return op != kGreaterOrEqual && op != kLessOrEqual && Holds<int>(a, op, b);
}

bool CompareDateTimes(DateTimePair a, FLCompareOp op, DateTimePair b) { return Holds(a, op, b); }

bool CompareStrings(TextView a, FLCompareOp op, TextView b, bool case_sensitive) {
  switch (op) {
    case kLike: return MatchWildcard(a, b, case_sensitive);
    case kStartsWith: return StartsWithText(a, b, case_sensitive);
    case kIn: return b.find(a) != TextView::npos;
    default:
      // The three-way result is set against 0. White space at the end does not count, so "ab "
      // equals "ab"; the cases above compare the texts untrimmed.
      return Holds(CompareTextRanges(TrimRightWhiteSpace(a), TrimRightWhiteSpace(b), case_sensitive), op, 0);
  }
}

std::optional<bool> CompareValues(const FLValue& a, FLCompareOp op, const FLValue& b, bool case_sensitive) {
  if (b.tag() == FLValueTag::kRange) return CompareValueWithRange(a, op, b, case_sensitive);
  if (b.tag() == FLValueTag::kArray) return CompareValueWithArray(a, op, b, case_sensitive);
  // Two different scaled tags still count as one kind here, whereas a range demands exactly the
  // tag of its elements. A range on the left of a simple value ends here with nullopt.
  const bool same_kind = a.tag() == b.tag() || (IsScaledTag(a.tag()) && IsScaledTag(b.tag()));
  if (!same_kind || a.tag() == FLValueTag::kNone) return std::nullopt;
  return CompareSimple(a, op, b, case_sensitive);
}

std::optional<bool> CompareRanges(const FLValue& a, FLCompareOp op, const FLValue& b, bool case_sensitive) {
  if (a.tag() != FLValueTag::kRange || b.tag() != FLValueTag::kRange || a.element_tag() != b.element_tag()) {
    return std::nullopt;
  }
  const Bounds left = OrderedBounds(a, case_sensitive);
  const Bounds right = OrderedBounds(b, case_sensitive);
  // Less looks only at the lower bounds and greater only at the upper ones, so both can hold: 1 to
  // 10 is less than 3 to 5, since 1 < 3, and also greater, since 10 > 5.
  switch (op) {
    case kEqual:
      return AreSame(left.lower, right.lower, case_sensitive) &&
             AreSame(left.upper, right.upper, case_sensitive);
    case kLess: return ReachesFurther(left.lower, op, right.lower, case_sensitive);
    case kGreater: return ReachesFurther(left.upper, op, right.upper, case_sensitive);
    default: return std::nullopt;
  }
}

std::optional<bool> CompareValueWithRange(const FLValue& value, FLCompareOp op, const FLValue& range,
                                          bool case_sensitive) {
  if (value.tag() == FLValueTag::kRange) return CompareRanges(value, op, range, case_sensitive);
  if (range.tag() != FLValueTag::kRange || range.element_tag() != value.tag()) return std::nullopt;
  const Bounds bounds = OrderedBounds(range, case_sensitive);
  switch (op) {
    case kLess: return IsBelow(value, bounds.lower, case_sensitive);
    case kGreater: return IsAbove(value, bounds.upper, case_sensitive);
    case kIn:
      return !IsBelow(value, bounds.lower, case_sensitive) && !IsAbove(value, bounds.upper, case_sensitive);
    default: return std::nullopt;
  }
}

std::optional<bool> CompareValueWithArray(const FLValue& value, FLCompareOp op, const FLValue& array,
                                          bool case_sensitive) {
  if (array.tag() != FLValueTag::kArray || array.scalar_tag() != value.tag()) return std::nullopt;
  const std::span<const FLValue> elements = array.elements();
  size_t index = 0;
  // What CompareValues comes to for two numbers, without its questions.
  if (IsScaledTag(value.tag())) {
    for (; index < elements.size() && IsScaledTag(elements[index].tag()); ++index) {
      if (CompareNumbers(value.number(), op, elements[index].number())) return true;
    }
  }
  // Goes on from the element at which the loop above stopped; those before it have already
  // answered false.
  for (; index < elements.size(); ++index) {
    const std::optional<bool> truth = CompareValues(value, op, elements[index], case_sensitive);
    // Only a plain false continues the search. The first true or nullopt ends it, so an element
    // that cannot be compared hides a match after it.
    if (truth != false) return truth;
  }
  return false;
}

std::optional<bool> CompareValueInRanges(const FLValue& value, const FLValue& array, bool case_sensitive) {
  if (!IsScaledTag(value.tag()) || array.tag() != FLValueTag::kArray || array.scalar_tag() != value.tag()) {
    return CompareValueWithArray(value, kIn, array, case_sensitive);
  }
  for (const FLValue& element : array.elements()) {
    if (element.tag() != FLValueTag::kRange || element.element_tag() != value.tag()) {
      // Starting over loses nothing, because the ranges passed so far did not contain the value.
      return CompareValueWithArray(value, kIn, array, case_sensitive);
    }
    if (IsNumberInRange(value.number(), element)) return true;
  }
  return false;
}

void NormalizeRange(FLValue& range, bool case_sensitive) {
  if (!IsReversed(range, case_sensitive)) return;
  std::swap(range.lower(), range.upper());
  // The flags must follow the swapped bounds, or the wrong end would be excluded.
  range.set_flags(range.flags().Reversed());
}

}  // namespace dictdriver
