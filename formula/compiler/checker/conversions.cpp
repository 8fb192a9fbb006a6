/*
 * Brings values to the types that their surroundings want by wrapping their nodes in conversion
 * nodes. A type has a scalar part and a shape, and the two are widened separately: kPromotions
 * changes the scalar part, ConvertToRange and ConvertToArray the shape. UnifyType only computes a
 * type that holds several values; ConvertToType then builds the nodes that lead to it. Nothing is
 * ever narrowed, so a Currency does not become a Number.
 */
#include "formula/compiler/checker/conversions.h"

#include "formula/compiler/checker/requirements.h"

namespace dictdriver {

using enum FLValueType;

namespace {

using Kind = FLNodeKind;

struct Conversion {
  FLValueType from;
  FLValueType to;
  Kind kind;
};

// One row for each shape of Number and Date. PromotionOf takes the first match, so a source type
// may appear only once. No target is itself a source, so one step always suffices.
constexpr Conversion kPromotions[] = {
    {kNumber, kCurrency, Kind::kToCurrency},
    {kNumberRange, kCurrencyRange, Kind::kRangeToCurrency},
    {kNumberArray, kCurrencyArray, Kind::kArrayToCurrency},
    {kNumberRangeArray, kCurrencyRangeArray, Kind::kRangeArrayToCurrency},
    {kDate, kDateTime, Kind::kToStartOfDay},
    {kDateRange, kDateTimeRange, Kind::kRangeToDateTime},
    {kDateArray, kDateTimeArray, Kind::kArrayToDateTime},
    {kDateRangeArray, kDateTimeRangeArray, Kind::kRangeArrayToDateTime},
};

const Conversion* PromotionOf(FLValueType type) {
  for (const Conversion& promotion : kPromotions) {
    if (promotion.from == type) return &promotion;
  }
  return nullptr;
}

void ApplyPromotion(NodePtr& slot) {
  // A type without a row, such as one that is Currency already, is left alone.
  if (const Conversion* promotion = PromotionOf(slot->type)) WrapNode(slot, promotion->kind, promotion->to);
}

bool IsPromoted(FLValueType type) {
  return GetScalarType(type) == kCurrency || GetScalarType(type) == kDateTime;
}

bool EitherHolds(FLValueType scalar, const NodePtr& left, const NodePtr& right) {
  return GetScalarType(left->type) == scalar || GetScalarType(right->type) == scalar;
}

}  // namespace

void WrapVariableValue(NodePtr& slot) {
  // In a sequence of statements only the last gives the value, so that is the one to wrap. The
  // result is null for an empty slot.
  NodePtr& last = LastStatement(slot);
  if (last && last->kind == Kind::kVariable) WrapNode(last, Kind::kVariableValue, last->type);
}

void WrapVariableValues(std::span<NodePtr* const> values) {
  for (NodePtr* value : values) WrapVariableValue(*value);
}

void ConvertToCurrency(NodePtr& slot) {
  if (!IsNumberFamily(slot->type)) Fail(FLCompileError::kNumberOrCurrencyRequired, *slot);
  ApplyPromotion(slot);
}

void ConvertToDateTime(NodePtr& slot, DayEdge edge) {
  if (!IsDateFamily(slot->type)) Fail(FLCompileError::kDateTimeRequired, *slot);
  // Only a single Date has an edge to choose. Ranges and arrays of dates take their row in
  // kPromotions whatever the edge.
  if (slot->type == kDate && edge == DayEdge::kEnd) {
    WrapNode(slot, Kind::kToEndOfDay, kDateTime);
  } else {
    ApplyPromotion(slot);
  }
}

void ConvertToRange(NodePtr& slot) {
  if (IsRangeType(slot->type)) return;
  const FLValueType range = ToRangeType(slot->type);
  if (range == kNone) Fail(FLCompileError::kInvalidOperand, *slot);
  WrapNode(slot, IsArrayType(range) ? Kind::kArrayToRangeArray : Kind::kValueToRange, range);
}

void ConvertToArray(NodePtr& slot) {
  if (IsArrayType(slot->type)) return;
  const FLValueType array = ToArrayType(slot->type);
  if (!IsArrayType(array)) Fail(FLCompileError::kWrongShape, *slot);
  WrapNode(slot, Kind::kValueToArray, array);
}

void ConvertToType(FLValueType expected, NodePtr& slot) {
  const bool same_scalar = GetScalarType(expected) == GetScalarType(slot->type);
  // The scalar type may differ only if the expected one is Currency or DateTime, the upper end of
  // a promotion. Otherwise the node stays as it is for RequireType to judge.
  if (same_scalar || (IsPromoted(expected) && TypesAgree(expected, slot->type))) {
    // The range comes before the promotion, so a Date on its way to a DateTime range becomes a
    // Date range first and is not cut down to the start of its day. A Number bound for an array of
    // Currency ranges goes through Number range and Currency range.
    if (IsRangeType(expected)) ConvertToRange(slot);
    if (!same_scalar) ApplyPromotion(slot);
    if (IsArrayType(expected)) ConvertToArray(slot);
  }
  RequireType(*slot, expected);
}

bool TypesAgree(FLValueType a, FLValueType b) {
  return GetScalarType(a) == GetScalarType(b) || (IsNumberFamily(a) && IsNumberFamily(b)) ||
         (IsDateFamily(a) && IsDateFamily(b));
}

bool PromoteToCurrency(NodePtr& left, NodePtr& right) {
  // One side with Currency in any shape is enough. The other must then belong to the number
  // family, or ConvertToCurrency throws.
  if (!EitherHolds(kCurrency, left, right)) return false;
  ConvertToCurrency(left);
  ConvertToCurrency(right);
  return true;
}

void Promote(NodePtr& left, NodePtr& right, DayEdge right_edge) {
  if (PromoteToCurrency(left, right) || !EitherHolds(kDateTime, left, right)) return;
  ConvertToDateTime(left);
  ConvertToDateTime(right, right_edge);
}

FLValueType UnifyType(FLValueType common, const FLParseNode& node) {
  // The first value sets the type; kNone stands for no value so far.
  if (common == kNone) return node.type;
  if (!TypesAgree(common, node.type)) Fail(TypeRequiredError(common), node);
  // The shape only grows. From Number, a Currency range leads to Number range here and to Currency
  // range through the promotion below.
  if (IsRangeType(node.type)) common = ToRangeType(common);
  if (IsArrayType(node.type)) common = ToArrayType(common);
  const Conversion* promotion = PromotionOf(common);
  return promotion && IsPromoted(node.type) ? promotion->to : common;
}

FLValueType UnifyScalarType(FLValueType common, const FLParseNode& node) {
  if (IsArrayType(node.type)) Fail(FLCompileError::kArrayNotAllowed, node);
  return UnifyType(common, node);
}

FLValueType ConvertToCommonType(std::span<NodePtr* const> values) {
  FLValueType common = kNone;
  for (const NodePtr* value : values) common = UnifyType(common, **value);
  // A separate pass, as the common type is known only after the last value. Without values the
  // answer is kNone.
  for (NodePtr* value : values) ConvertToType(common, *value);
  return common;
}

}  // namespace dictdriver
