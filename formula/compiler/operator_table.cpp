/*
 * Maps an operator and the exact types of its two operands to a result type and an opcode. The
 * rows sit in one constant table grouped by operator; SignaturesOf cuts out the group of one kind
 * by binary search, and FindOperatorSignature scans that group for the row that matches a node's
 * children. Nothing here converts or reorders operands, so the children must already carry their
 * final types when a node is looked up. Both functions hand out views into the table, which lives
 * as long as the program.
 */
#include "formula/compiler/operator_table.h"

#include <algorithm>

namespace dictdriver {
namespace {

using enum FLValueType;
using Kind = FLNodeKind;
using Op = FLOpcode;

// A row reads: operator, left type, right type, result type, opcode. Operand order counts: Date
// plus Number has a row, Number plus Date has none. The result may differ from both operands: Date
// minus Date gives a Number, and Date plus Time a DateTime. Rows of one kind must stay together,
// in the order of FLNodeKind, and no combination of kind, left and right may occur twice, since
// the lookup stops at the first match. Kinds without rows, such as kConcatenate and kAnd, have an
// empty group.
constexpr OperatorSignature kOperators[] = {
    {Kind::kAdd, kNumber, kNumber, kNumber, Op::kAddNumber},
    {Kind::kAdd, kCurrency, kCurrency, kCurrency, Op::kAddCurrency},
    {Kind::kAdd, kDate, kNumber, kDate, Op::kAddDateDays},
    {Kind::kAdd, kDate, kTime, kDateTime, Op::kAddDateAndTime},
    {Kind::kAdd, kTime, kNumber, kTime, Op::kAddTimeSeconds},
    {Kind::kAdd, kDateTime, kNumber, kDateTime, Op::kAddDateTimeDays},
    {Kind::kAdd, kString, kString, kString, Op::kConcatenateStrings},
    {Kind::kSubtract, kNumber, kNumber, kNumber, Op::kSubtractNumber},
    {Kind::kSubtract, kCurrency, kCurrency, kCurrency, Op::kSubtractCurrency},
    {Kind::kSubtract, kDate, kNumber, kDate, Op::kSubtractDateDays},
    {Kind::kSubtract, kDate, kDate, kNumber, Op::kSubtractDates},
    {Kind::kSubtract, kTime, kNumber, kTime, Op::kSubtractTimeSeconds},
    {Kind::kSubtract, kTime, kTime, kNumber, Op::kSubtractTimes},
    {Kind::kSubtract, kDateTime, kNumber, kDateTime, Op::kSubtractDateTimeDays},
    {Kind::kSubtract, kDateTime, kDateTime, kNumber, Op::kSubtractDateTimes},
    {Kind::kMultiply, kNumber, kNumber, kNumber, Op::kMultiplyNumber},
    {Kind::kMultiply, kCurrency, kNumber, kCurrency, Op::kMultiplyCurrency},
    {Kind::kDivide, kNumber, kNumber, kNumber, Op::kDivideNumber},
    {Kind::kDivide, kCurrency, kNumber, kCurrency, Op::kDivideCurrencyByNumber},
    {Kind::kDivide, kCurrency, kCurrency, kNumber, Op::kDivideCurrencies},
    {Kind::kIntegerDivide, kNumber, kNumber, kNumber, Op::kIntegerDivideNumber},
    {Kind::kIntegerDivide, kCurrency, kNumber, kCurrency, Op::kIntegerDivideCurrencyByNumber},
    {Kind::kIntegerDivide, kCurrency, kCurrency, kNumber, Op::kIntegerDivideCurrencies},
    {Kind::kModulo, kNumber, kNumber, kNumber, Op::kModuloNumber},
    {Kind::kModulo, kCurrency, kNumber, kCurrency, Op::kModuloCurrencyByNumber},
    {Kind::kModulo, kCurrency, kCurrency, kCurrency, Op::kModuloCurrencies},
    {Kind::kPercent, kNumber, kNumber, kNumber, Op::kPercentNumber},
    {Kind::kPercent, kCurrency, kCurrency, kNumber, Op::kPercentCurrency},
    {Kind::kPower, kNumber, kNumber, kNumber, Op::kPower},

    {Kind::kEqual, kNumber, kNumber, kBoolean, Op::kEqualNumber},
    {Kind::kEqual, kCurrency, kCurrency, kBoolean, Op::kEqualCurrency},
    {Kind::kEqual, kBoolean, kBoolean, kBoolean, Op::kEqualBoolean},
    {Kind::kEqual, kDate, kDate, kBoolean, Op::kEqualDate},
    {Kind::kEqual, kTime, kTime, kBoolean, Op::kEqualTime},
    {Kind::kEqual, kDateTime, kDateTime, kBoolean, Op::kEqualDateTime},
    {Kind::kEqual, kString, kString, kBoolean, Op::kEqualString},
    {Kind::kLess, kNumber, kNumber, kBoolean, Op::kLessNumber},
    {Kind::kLess, kNumber, kNumberRange, kBoolean, Op::kLessNumberRange},
    {Kind::kLess, kCurrency, kCurrency, kBoolean, Op::kLessCurrency},
    {Kind::kLess, kCurrency, kCurrencyRange, kBoolean, Op::kLessCurrencyRange},
    {Kind::kLess, kDate, kDate, kBoolean, Op::kLessDate},
    {Kind::kLess, kDate, kDateRange, kBoolean, Op::kLessDateRange},
    {Kind::kLess, kTime, kTime, kBoolean, Op::kLessTime},
    {Kind::kLess, kTime, kTimeRange, kBoolean, Op::kLessTimeRange},
    {Kind::kLess, kDateTime, kDateTime, kBoolean, Op::kLessDateTime},
    {Kind::kLess, kDateTime, kDateTimeRange, kBoolean, Op::kLessDateTimeRange},
    {Kind::kLess, kString, kString, kBoolean, Op::kLessString},
    {Kind::kLess, kString, kStringRange, kBoolean, Op::kLessStringRange},
    {Kind::kGreater, kNumber, kNumber, kBoolean, Op::kGreaterNumber},
    {Kind::kGreater, kNumber, kNumberRange, kBoolean, Op::kGreaterNumberRange},
    {Kind::kGreater, kCurrency, kCurrency, kBoolean, Op::kGreaterCurrency},
    {Kind::kGreater, kCurrency, kCurrencyRange, kBoolean, Op::kGreaterCurrencyRange},
    {Kind::kGreater, kDate, kDate, kBoolean, Op::kGreaterDate},
    {Kind::kGreater, kDate, kDateRange, kBoolean, Op::kGreaterDateRange},
    {Kind::kGreater, kTime, kTime, kBoolean, Op::kGreaterTime},
    {Kind::kGreater, kTime, kTimeRange, kBoolean, Op::kGreaterTimeRange},
    {Kind::kGreater, kDateTime, kDateTime, kBoolean, Op::kGreaterDateTime},
    {Kind::kGreater, kDateTime, kDateTimeRange, kBoolean, Op::kGreaterDateTimeRange},
    {Kind::kGreater, kString, kString, kBoolean, Op::kGreaterString},
    {Kind::kGreater, kString, kStringRange, kBoolean, Op::kGreaterStringRange},

    {Kind::kIn, kNumber, kNumberRange, kBoolean, Op::kInNumberRange},
    {Kind::kIn, kNumber, kNumberArray, kBoolean, Op::kInNumberArray},
    {Kind::kIn, kNumber, kNumberRangeArray, kBoolean, Op::kInNumberRangeArray},
    {Kind::kIn, kCurrency, kCurrencyRange, kBoolean, Op::kInCurrencyRange},
    {Kind::kIn, kCurrency, kCurrencyArray, kBoolean, Op::kInCurrencyArray},
    {Kind::kIn, kCurrency, kCurrencyRangeArray, kBoolean, Op::kInCurrencyRangeArray},
    {Kind::kIn, kBoolean, kBooleanArray, kBoolean, Op::kInBooleanArray},
    {Kind::kIn, kDate, kDateRange, kBoolean, Op::kInDateRange},
    {Kind::kIn, kDate, kDateArray, kBoolean, Op::kInDateArray},
    {Kind::kIn, kDate, kDateRangeArray, kBoolean, Op::kInDateRangeArray},
    {Kind::kIn, kTime, kTimeRange, kBoolean, Op::kInTimeRange},
    {Kind::kIn, kTime, kTimeArray, kBoolean, Op::kInTimeArray},
    {Kind::kIn, kTime, kTimeRangeArray, kBoolean, Op::kInTimeRangeArray},
    {Kind::kIn, kDateTime, kDateTimeRange, kBoolean, Op::kInDateTimeRange},
    {Kind::kIn, kDateTime, kDateTimeArray, kBoolean, Op::kInDateTimeArray},
    {Kind::kIn, kDateTime, kDateTimeRangeArray, kBoolean, Op::kInDateTimeRangeArray},
    {Kind::kIn, kString, kString, kBoolean, Op::kInString},
    {Kind::kIn, kString, kStringRange, kBoolean, Op::kInStringRange},
    {Kind::kIn, kString, kStringArray, kBoolean, Op::kInStringArray},
    {Kind::kIn, kString, kStringRangeArray, kBoolean, Op::kInStringRangeArray},
    {Kind::kLike, kString, kString, kBoolean, Op::kLikeString},
    {Kind::kLike, kString, kStringArray, kBoolean, Op::kLikeStringArray},
    {Kind::kStartsWith, kString, kString, kBoolean, Op::kStartsWithString},
    {Kind::kStartsWith, kString, kStringArray, kBoolean, Op::kStartsWithStringArray},
};
// The binary search in SignaturesOf depends on this order, so a row put into the wrong group stops
// the build. Only the kind is compared: the order within a group is free, and a duplicate row
// would pass unnoticed.
static_assert(std::ranges::is_sorted(kOperators, {}, &OperatorSignature::kind));

}  // namespace

std::span<const OperatorSignature> SignaturesOf(FLNodeKind kind) {
  // Compares kinds alone, so the rows of one kind count as equal and equal_range returns the whole
  // run of them.
  const auto by_kind = [](const OperatorSignature& a, const OperatorSignature& b) { return a.kind < b.kind; };
  // The key needs just a kind; its other members are value-initialized and by_kind does not read
  // them. For kMultiply the run is two rows, one with Number on the left and one with Currency.
  const auto [first, last] =
      std::equal_range(std::begin(kOperators), std::end(kOperators), OperatorSignature{kind}, by_kind);
  // A kind without rows gives two equal iterators, hence an empty span and not an error.
  return {first, last};
}

// Both operands must have exactly the types of a row. Currency times Number returns the row with
// the result kCurrency and the opcode kMultiplyCurrency, while Number times Currency finds
// nothing. A caller therefore has to allow for null even when the kind has rows.
const OperatorSignature* FindOperatorSignature(const FLParseNode& node) {
  for (const OperatorSignature& signature : SignaturesOf(node.kind)) {
    // The children are read only inside the loop, so a leaf, whose kind has no rows, returns null
    // without its empty child pointers being touched. For a kind with rows both children must
    // exist.
    if (signature.left == node.first->type && signature.right == node.second->type) return &signature;
  }
  return nullptr;
}

}  // namespace dictdriver
