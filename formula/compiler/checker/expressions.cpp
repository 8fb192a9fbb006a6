/*
 * Gives types to array literals, subscripts and the two nodes that make up an If. Each check first
 * makes bare variables read their values, then compares or converts the types of its children, and
 * last sets its own type from them. For an If, the branches are reconciled in CheckBranches, and
 * CheckIf merely passes their type on.
 */
#include "formula/compiler/checker/expressions.h"

#include "formula/compiler/checker/conversions.h"
#include "formula/compiler/checker/requirements.h"
#include "formula/core/limits.h"
#include "formula/core/scaled_number.h"

namespace dictdriver {
namespace {

using enum FLValueType;

std::optional<int32_t> WholeLiteral(const FLParseNode& node) {
  return node.IsLiteral(FLValueTag::kNumber) ? ScaledToInteger(node.value().number()) : std::nullopt;
}

// Turns a range such as 2 To 4 into one literal, provided both ends are whole number literals.
// With any other end the node stays.
void FoldIntegerRange(NodePtr& slot) {
  if (slot->kind != FLNodeKind::kTo) return;
  const std::optional<int32_t> lower = WholeLiteral(*slot->first);
  const std::optional<int32_t> upper = WholeLiteral(*slot->second);
  if (lower && upper)
    slot = NewLiteral(FLValue::Range(FLValue::Integer(*lower), FLValue::Integer(*upper)), slot->span);
}

NodePtr DefaultElsePart(const FLParseNode& then_part) {
  // The type itself must be simple here, not just its scalar part, since only then is a default
  // made up for it.
  if (!IsSimpleType(then_part.type)) Fail(FLCompileError::kElseRequired, then_part);
  // The new literal has an empty span where the then part ends: after a then part from 10 to 25 it
  // is 25 to 25.
  return NewLiteral(FLValue::DefaultOf(then_part.type), {then_part.span.end, then_part.span.end});
}

// Unlike the values of IIf, a branch is never made an array.
void ConvertBranches(NodePtr& then_part, NodePtr& else_part) {
  // Branches that cannot agree are left untouched, for RequireType in CheckBranches to report.
  if (!TypesAgree(then_part->type, else_part->type)) return;
  if (IsRangeType(then_part->type) || IsRangeType(else_part->type)) {
    ConvertToRange(then_part);
    ConvertToRange(else_part);
  }
  Promote(then_part, else_part);
}

}  // namespace

void CheckArrayLiteral(FLParseNode& node) {
  const std::vector<NodePtr*> elements = ListSlots(node.first);
  if (elements.empty()) Fail(FLCompileError::kTooFewArguments, node);
  if (elements.size() > kMaxFormulaArrayLength) {
    // The index is zero-based, so this is the first element beyond the limit, and the error points
    // at it.
    Fail(FLCompileError::kArrayLiteralTooLong, **elements[kMaxFormulaArrayLength]);
  }
  WrapVariableValues(elements);
  FLValueType common = kNone;
  // The elements 1, 2 To 3 and a Currency lead from Number over Number range to Currency range,
  // and the literal becomes an array of Currency ranges.
  for (const NodePtr* element : elements) common = UnifyScalarType(common, **element);
  for (NodePtr* element : elements) ConvertToType(common, *element);
  node.type = ToArrayType(common);
}

void CheckSubscript(FLParseNode& node) {
  // The subject of a kVariableSubscript stays a bare variable and is not wrapped.
  if (node.kind == FLNodeKind::kSubscript) WrapVariableValue(node.first);
  WrapVariableValue(node.second);
  NumberToInteger(*node.second);
  FoldIntegerRange(node.second);

  const FLValueType subject = node.first->type;
  if (subject != kString && !IsArrayType(subject)) Fail(FLCompileError::kNotSubscriptable, *node.first);
  const bool is_slice = node.second->type == kNumberRange;
  if (!is_slice) RequireNumber(*node.second);
  // A slice keeps the type of its subject, and any part of a string is a string. Only a single
  // index into an array gives the element type.
  node.type = is_slice || subject == kString ? subject : GetArrayElementType(subject);
}

void CheckIf(FLParseNode& node) {
  WrapVariableValue(node.first);
  RequireBoolean(*node.first);
  node.type = node.second->type;
}

void CheckBranches(FLParseNode& node) {
  WrapVariableValue(node.first);
  WrapVariableValue(node.second);
  if (!IsSimpleType(GetScalarType(node.first->type)))
    Fail(FLCompileError::kUnsupportedConstruct, *node.first);
  if (!node.second) node.second = DefaultElsePart(*node.first);
  ConvertBranches(node.first, node.second);

  node.type = node.first->type;
  // An array against its own element type would fail below anyway, but this error names the array
  // as the cause.
  if (GetArrayElementType(node.type) == node.second->type)
    Fail(FLCompileError::kArrayNotAllowed, *node.first);
  RequireType(*node.second, node.type);
}

}  // namespace dictdriver
