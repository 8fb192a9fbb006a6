/*
 * Tests the type or form of a checked node and throws at that node when it does not fit. Require
 * and RequireType end in RequireExactly, the one test of a type against a set; they differ in the
 * error they choose. The last two functions look at the kind of node instead and hand back what it
 * holds.
 */
#include "formula/compiler/checker/requirements.h"

namespace dictdriver {

CSErrorCode TypeRequiredError(FLValueType type) {
  using enum FLValueType;
  switch (type) {
    case kNumber: return FLCompileError::kNumberRequired;
    case kCurrency: return FLCompileError::kCurrencyRequired;
    case kBoolean: return FLCompileError::kBooleanRequired;
    case kDate: return FLCompileError::kDateRequired;
    case kTime: return FLCompileError::kTimeRequired;
    case kDateTime: return FLCompileError::kDateTimeRequired;
    case kString: return FLCompileError::kStringRequired;
    case kNumberRange: return FLCompileError::kNumberRangeRequired;
    case kCurrencyRange: return FLCompileError::kCurrencyRangeRequired;
    case kDateRange: return FLCompileError::kDateRangeRequired;
    case kTimeRange: return FLCompileError::kTimeRangeRequired;
    case kDateTimeRange: return FLCompileError::kDateTimeRangeRequired;
    case kStringRange: return FLCompileError::kStringRangeRequired;
    // An array of ranges shares the error of the plain array, so the message does not tell the two
    // apart.
    case kNumberArray:
    case kNumberRangeArray: return FLCompileError::kNumberArrayRequired;
    case kCurrencyArray:
    case kCurrencyRangeArray: return FLCompileError::kCurrencyArrayRequired;
    case kBooleanArray: return FLCompileError::kBooleanArrayRequired;
    case kDateArray:
    case kDateRangeArray: return FLCompileError::kDateArrayRequired;
    case kTimeArray:
    case kTimeRangeArray: return FLCompileError::kTimeArrayRequired;
    case kDateTimeArray:
    case kDateTimeRangeArray: return FLCompileError::kDateTimeArrayRequired;
    case kStringArray:
    case kStringRangeArray: return FLCompileError::kStringArrayRequired;
    case kUndetermined:
    case kUndeterminedArray: return FLCompileError::kWrongShape;
    default: return FLCompileError::kUnsupportedConstruct;
  }
}

void Require(const FLParseNode& node, TypeSet accepted, CSErrorCode error) {
  // With only numbers accepted, a number array gets kArrayNotAllowed and a string array gets
  // `error`; both fail, as only the node's own type is tested for acceptance.
  const bool is_array_of_accepted =
      IsArrayType(node.type) && accepted.Contains(GetArrayElementType(node.type));
  RequireExactly(node, accepted, is_array_of_accepted ? FLCompileError::kArrayNotAllowed : error);
}

void RequireExactly(const FLParseNode& node, TypeSet accepted, CSErrorCode error) {
  if (!accepted.Contains(node.type)) Fail(error, node);
}

void RequireType(const FLParseNode& node, FLValueType type) {
  // Where a number range is required, an array of number ranges gets kNumberRangeRequired, not
  // kArrayNotAllowed.
  if (IsSimpleType(type)) {
    Require(node, {type}, TypeRequiredError(type));
  } else {
    RequireExactly(node, {type}, TypeRequiredError(type));
  }
}

FLHostObject& RequireReference(const FLParseNode& node) {
  if (node.kind != FLNodeKind::kHostReference) Fail(FLCompileError::kFieldRequired, node);
  return node.object();
}

const CString& RequireStringLiteral(const FLParseNode& node, CSErrorCode error) {
  // A string that has to be computed fails too, although its type is kString.
  if (!node.IsLiteral(FLValueTag::kString)) Fail(error, node);
  return node.value().text();
}

}  // namespace dictdriver
