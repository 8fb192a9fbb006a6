// Which error a wrong operand gets is uneven, but hosts know these ids.
#include "formula/compiler/checker/operators.h"

#include <utility>

#include "formula/compiler/checker/conversions.h"
#include "formula/compiler/checker/requirements.h"
#include "formula/compiler/operator_table.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;
using Type = FLValueType;
using Error = FLCompileError;

constexpr TypeSet kDateAndTimeTypes = {Type::kDate, Type::kTime, Type::kDateTime};
// The types that can bound a range. Booleans are absent, so a range from true to false fails with
// kOperandsMismatch.
constexpr TypeSet kOrderedTypes = {Type::kNumber, Type::kCurrency, Type::kDate,
                                   Type::kTime,   Type::kDateTime, Type::kString};

bool Are(const FLParseNode& node, Type left, Type right) {
  return node.first->type == left && node.second->type == right;
}

bool Either(const FLParseNode& node, bool (*test)(Type)) {
  return test(node.first->type) || test(node.second->type);
}

bool IsCompound(Type type) { return IsRangeType(type) || IsArrayType(type); }

// Keeps the truth of the comparison: a < b becomes b > a. Only for kLess and kGreater, as any
// other kind would come out as kLess.
void MirrorComparison(FLParseNode& node) {
  node.SwapChildren();
  node.kind = node.kind == kLess ? kGreater : kLess;
}

// Takes the type from the operator table, or blames the first operand that no row of it accepts.
void ApplySignature(FLParseNode& node, CSErrorCode left_error, CSErrorCode right_error) {
  TypeSet lefts;
  TypeSet rights;
  for (const OperatorSignature& signature : SignaturesOf(node.kind)) {
    lefts.Add(signature.left);
    if (signature.left == node.first->type) rights.Add(signature.right);
  }
  // The left operand has to be tested first: with a wrong one, `rights` is empty and the right
  // operand would be blamed instead. Once both pass, the table has a row with exactly this pair,
  // so the lookup below is dereferenced without a test.
  Require(*node.first, lefts, left_error);
  Require(*node.second, rights, right_error);
  node.type = FindOperatorSignature(node)->result;
}

// A whole number of days or seconds is passed as an integer.
void FoldOffset(FLParseNode& node) {
  // The result type decides, so it must be set before this runs; a difference that yields a number
  // leaves its operands as they are.
  if (kDateAndTimeTypes.Contains(node.type)) NumberToInteger(*node.second);
}

// A range among the operands makes an array of ranges of both, and an array an array.
void ConvertSummands(FLParseNode& node) {
  if (Either(node, IsRangeType)) {
    for (NodePtr* operand : {&node.first, &node.second}) {
      ConvertToRange(*operand);
      ConvertToArray(*operand);
    }
  }
  Promote(node.first, node.second);
  if (Either(node, IsArrayType)) {
    ConvertToArray(node.first);
    ConvertToArray(node.second);
  }
}

// Ends in a failure whatever the types: 3 + "a" gives kInvalidOperand and true + 3 gives
// kBooleanArrayRequired, both at the right operand, while a range or array on the left is blamed
// itself with kOperandsMismatch.
[[noreturn]] void RefuseSum(const FLParseNode& left, const FLParseNode& right) {
  if (left.type == Type::kNumber) Require(right, kDateAndTimeTypes, Error::kInvalidOperand);
  if (left.type == Type::kBoolean) Fail(Error::kBooleanArrayRequired, right);
  if (kDateAndTimeTypes.Contains(left.type)) RequireNumber(right);
  if (IsSimpleType(left.type)) Fail(TypeRequiredError(left.type), right);
  Fail(Error::kOperandsMismatch, left);
}

void CheckSum(FLParseNode& node) {
  if (TypesAgree(node.first->type, node.second->type)) ConvertSummands(node);
  if (IsArrayType(node.first->type) && node.first->type == node.second->type) {
    node.type = node.first->type;
    return;
  }
  // 3 + date becomes date + 3, which leaves the offset as the second child, where FoldOffset looks
  // for it.
  if (node.first->type == Type::kNumber && kDateAndTimeTypes.Contains(node.second->type)) node.SwapChildren();
  const OperatorSignature* signature = FindOperatorSignature(node);
  if (!signature) RefuseSum(*node.first, *node.second);
  node.type = signature->result;
  FoldOffset(node);
}

CSErrorCode SameAmountError(const FLParseNode& node) {
  return node.first->type == Type::kCurrency ? Error::kCurrencyRequired : Error::kNumberRequired;
}

void CheckDifference(FLParseNode& node) {
  if (TypesAgree(node.first->type, node.second->type)) Promote(node.first, node.second);
  const bool is_array = node.first->type == Type::kBooleanArray;
  ApplySignature(node, is_array ? Error::kArrayNotAllowed : Error::kInvalidOperand, SameAmountError(node));
  FoldOffset(node);
}

void CheckProduct(FLParseNode& node) {
  // Comes before the table is asked, so that 2 * "a" is told that a number or a currency would do.
  // A number times a currency then becomes the currency times the number.
  if (node.first->type == Type::kNumber) RequireNumeric(*node.second);
  if (Are(node, Type::kNumber, Type::kCurrency)) node.SwapChildren();
  ApplySignature(node, Error::kNumberOrCurrencyRequired, Error::kNumberRequired);
}

void CheckQuotient(FLParseNode& node) {
  const bool of_currency = node.first->type == Type::kCurrency;
  ApplySignature(node, Error::kNumberOrCurrencyRequired,
                 of_currency ? Error::kNumberOrCurrencyRequired : Error::kNumberRequired);
}

void CheckPercentage(FLParseNode& node) {
  PromoteToCurrency(node.first, node.second);
  ApplySignature(node, Error::kNumberOrCurrencyRequired, SameAmountError(node));
}

CSErrorCode ContainerRequiredError(Type element) {
  if (element == Type::kString) return Error::kStringRequired;
  return TypeRequiredError(element == Type::kBoolean ? Type::kBooleanArray : ToRangeType(element));
}

void CheckMembership(FLParseNode& node) {
  // To a moment, a day is the range of its moments.
  if (node.first->type == Type::kDateTime && GetScalarType(node.second->type) == Type::kDate)
    ConvertToRange(node.second);
  Promote(node.first, node.second);
  ApplySignature(node, Error::kOperandsMismatch, ContainerRequiredError(node.first->type));
}

// Against a range, an array or a whole day, `=` means `in`.
void CheckEquality(FLParseNode& node) {
  // An equality may be turned round, and `in` needs the container second: (1 to 5) = 3 becomes 3
  // in (1 to 5), and for a date = a date-time the date-time moves to the front.
  if (IsCompound(node.first->type) || Are(node, Type::kDate, Type::kDateTime)) node.SwapChildren();
  if (Either(node, IsCompound) || Are(node, Type::kDateTime, Type::kDate)) {
    // The kind is changed first because ApplySignature picks its rows by it.
    node.kind = kIn;
    CheckMembership(node);
  } else {
    PromoteToCurrency(node.first, node.second);
    ApplySignature(node, Error::kWrongShape, TypeRequiredError(node.first->type));
  }
}

void CheckOrdering(FLParseNode& node) {
  for (const NodePtr* operand : {&node.first, &node.second}) {
    if (IsArrayType((*operand)->type)) Fail(Error::kArrayNotAllowed, **operand);
  }
  // A date before a date-time is turned into the date-time after the date; the next line then
  // widens the date to a range of moments.
  if (Are(node, Type::kDate, Type::kDateTime)) MirrorComparison(node);
  if (Are(node, Type::kDateTime, Type::kDate)) ConvertToRange(node.second);
  Promote(node.first, node.second);
  // A range is moved to the right: (1 to 5) < 7 becomes 7 > (1 to 5). Two ranges stay as they are
  // and are left to the table.
  if (IsRangeType(node.first->type) && IsSimpleType(node.second->type)) MirrorComparison(node);

  const Type left = node.first->type;
  const CSErrorCode error = TypeRequiredError(GetScalarType(left));
  ApplySignature(node, IsRangeType(left) ? error : Error::kOperandsMismatch, error);
}

void CheckPatternTest(FLParseNode& node) {
  RequireExactly(*node.first, {Type::kString}, Error::kStringRequired);
  ApplySignature(node, Error::kStringRequired, Error::kStringRequired);
}

void CheckRange(FLParseNode& node) {
  // The second operand may be missing. If it is there, both are promoted before the first one's
  // type decides the range.
  if (node.second) Promote(node.first, node.second, DayEdge::kEnd);
  Require(*node.first, kOrderedTypes, Error::kOperandsMismatch);
  if (node.second) RequireType(*node.second, node.first->type);
  node.type = ToRangeType(node.first->type);
}

void CheckUniformOperator(FLParseNode& node, void (*require)(const FLParseNode&), Type result) {
  require(*node.first);
  if (node.second) require(*node.second);
  node.type = result;
}

// Replaces a prefix operator by something below it.
void Collapse(NodePtr& slot, NodePtr& replacement) {
  // The new node takes over the start of the old one, so its span still covers the dropped
  // operator. The replacement hangs below `slot`, so the old node must not be used after the move.
  replacement->span.start = slot->span.start;
  slot = std::move(replacement);
}

void CheckNot(NodePtr& slot) {
  CheckUniformOperator(*slot, RequireBoolean, Type::kBoolean);
  // not not b becomes b. One level is enough, because the operand was checked, and so collapsed,
  // before.
  if (slot->first->kind == kNot) Collapse(slot, slot->first->first);
}

void CheckSign(NodePtr& slot) {
  FLParseNode& operand = *slot->first;
  CheckUniformOperator(*slot, RequireNumeric, operand.type);
  // A plus sign vanishes, -(-x) becomes x, and -5 becomes a literal that keeps its tag, so a
  // currency stays a currency; a minus before anything else stays a node.
  if (slot->kind == kUnaryPlus) {
    Collapse(slot, slot->first);
  } else if (operand.kind == kNegate) {
    Collapse(slot, operand.first);
  } else if (operand.IsLiteral()) {
    operand.set_value(FLValue::Number(-operand.value().number(), operand.value().tag()));
    Collapse(slot, slot->first);
  }
}

void CheckCurrencySign(NodePtr& slot) {
  FLParseNode& operand = *slot->first;
  CheckUniformOperator(*slot, RequireNumeric, Type::kCurrency);
  // A literal is rebuilt with the currency tag over the whole span, and a value that is a currency
  // already drops the sign. A number that is computed keeps the node as its conversion.
  if (operand.IsLiteral()) {
    slot = NewLiteral(FLValue::Number(operand.value().number(), FLValueTag::kCurrency), slot->span);
  } else if (operand.type == Type::kCurrency) {
    Collapse(slot, slot->first);
  }
}

// The operators that the host is told of when their operands are texts.
bool ComparesTexts(const FLParseNode& node) {
  // Must run after the check, when the type is set and an equality with an array or range has
  // become kIn with the text first. Less and greater on strings do not count.
  if (node.type == Type::kStringRange) return true;
  const bool compares =
      node.kind == kEqual || node.kind == kIn || node.kind == kLike || node.kind == kStartsWith;
  return compares && node.first->type == Type::kString;
}

void CheckLastingOperator(FLParseNode& node) {
  switch (node.kind) {
    case kAdd: return CheckSum(node);
    case kSubtract: return CheckDifference(node);
    case kMultiply: return CheckProduct(node);
    case kDivide:
    case kIntegerDivide:
    case kModulo: return CheckQuotient(node);
    case kPercent: return CheckPercentage(node);
    case kPower: return CheckUniformOperator(node, RequireNumber, Type::kNumber);
    case kConcatenate: return CheckUniformOperator(node, RequireSimpleValue, Type::kString);
    case kAnd:
    case kOr:
    case kXor:
    case kEqv:
    case kImp: return CheckUniformOperator(node, RequireBoolean, Type::kBoolean);
    case kEqual: return CheckEquality(node);
    case kLess:
    case kGreater: return CheckOrdering(node);
    case kIn: return CheckMembership(node);
    case kLike:
    case kStartsWith: return CheckPatternTest(node);
    case kTo:
    case kToExcludingLower:
    case kToExcludingUpper:
    case kToExcludingBoth:
    case kUpTo:
    case kUpToExcluding:
    case kUpFrom:
    case kUpFromExcluding: return CheckRange(node);
    default: Fail(Error::kUnsupportedConstruct, node);
  }
}

}  // namespace

void CheckOperator(FormulaUses& uses, NodePtr& slot) {
  // Both children go through this before any type is looked at; the second may be null under a
  // prefix operator.
  WrapVariableValue(slot->first);
  WrapVariableValue(slot->second);
  switch (slot->kind) {
    case kNot: return CheckNot(slot);
    case kUnaryPlus:
    case kNegate: return CheckSign(slot);
    case kToCurrency: return CheckCurrencySign(slot);
    default: CheckLastingOperator(*slot); uses.text_comparison |= ComparesTexts(*slot);
  }
}

}  // namespace dictdriver
