#include "formula/compiler/generator/instructions.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/generator/superinstructions.h"
#include "formula/compiler/operator_table.h"
#include "formula/core/scaled_number.h"
#include "formula/runtime/instructions/collections.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;
using Op = FLOpcode;
using Tag = FLValueTag;

struct LiteralOpcode {
  Tag tag;
  Op opcode;
};

// The literals that are written into their instruction: the simple values other than texts.
constexpr LiteralOpcode kLiteralOpcodes[] = {
    {Tag::kNumber, Op::kPushNumber},     {Tag::kCurrency, Op::kPushCurrency},
    {Tag::kInteger, Op::kPushInteger},   {Tag::kBoolean, Op::kPushBoolean},
    {Tag::kDate, Op::kPushDate},         {Tag::kTime, Op::kPushTime},
    {Tag::kDateTime, Op::kPushDateTime},
};

// Null for a literal that is a constant.
const LiteralOpcode* InlineLiteralOf(const FLValue& value) {
  const auto* found = std::ranges::find(kLiteralOpcodes, value.tag(), &LiteralOpcode::tag);
  return found == std::end(kLiteralOpcodes) ? nullptr : found;
}

void AppendSimpleValue(const FLValue& value, FLCodeBlock& code) {
  switch (value.tag()) {
    case Tag::kInteger: return code.AppendI32(value.integer());
    case Tag::kBoolean: return code.AppendU8(value.boolean() ? 1 : 0);
    case Tag::kDate: return code.AppendI32(value.day());
    case Tag::kTime: return code.AppendI32(value.seconds());
    case Tag::kDateTime: code.AppendI32(value.day()); return code.AppendI32(value.seconds());
    default: return code.AppendF64(value.number());
  }
}

void EmitInlineLiteral(const LiteralOpcode& literal, const FLValue& value, FLCodeBlock& code) {
  code.Append(literal.opcode);
  AppendSimpleValue(value, code);
}

// A simple value as a literal of that tag gives it, and a text up to its first zero unit.
FLValue AsPushed(const FLValue& simple, Tag tag) {
  FLValue value;
  switch (tag) {
    case Tag::kInteger: value.SetInteger(simple.integer()); break;
    case Tag::kBoolean: value.SetBoolean(simple.boolean()); break;
    case Tag::kDate: value.SetDate(simple.day()); break;
    case Tag::kTime: value.SetTime(simple.seconds()); break;
    case Tag::kDateTime: value.SetDateTime(simple.date_time()); break;
    case Tag::kString: value.SetString(UpToNul(simple.text())); break;
    default: value.SetNumber(simple.number(), tag); break;
  }
  return value;
}

// What pushing the literal gives; nothing for a range whose bounds cannot bound one.
std::optional<FLValue> PushedLiteral(const FLValue& literal) {
  if (literal.tag() != Tag::kRange) return AsPushed(literal, literal.tag());
  const Tag bound_tag = literal.lower().tag();
  if (!CanBoundRange(bound_tag) || literal.upper().tag() != bound_tag) return std::nullopt;
  return FLValue::Range(AsPushed(literal.lower(), bound_tag), AsPushed(literal.upper(), bound_tag),
                        literal.flags());
}

std::optional<FLValue> ConstantArray(const FLParseNode& array) {
  if (!array.IsConstant()) return std::nullopt;
  std::vector<FLValue> elements;
  for (const FLParseNode* element : ListElements(array.first)) {
    std::optional<FLValue> pushed = PushedLiteral(element->value());
    if (!pushed) return std::nullopt;
    elements.push_back(std::move(*pushed));
  }
  return MakeArrayValue(array.type, std::move(elements));
}

// Of the nodes whose instruction has no inline operand.
std::optional<Op> PlainOpcode(const FLParseNode& node) {
  switch (node.kind) {
    case kNot: return Op::kNot;
    case kNegate: return node.type == FLValueType::kCurrency ? Op::kNegateCurrency : Op::kNegateNumber;
    case kConcatenate: return Op::kConcatenateAsText;
    case kEqv: return Op::kEqualBoolean;
    case kValueToRange: return Op::kValueToRange;
    case kArrayToRangeArray: return Op::kArrayToRangeArray;
    case kToCurrency: return Op::kNumberToCurrency;
    case kRangeToCurrency: return Op::kNumberRangeToCurrency;
    case kArrayToCurrency: return Op::kNumberArrayToCurrency;
    case kRangeArrayToCurrency: return Op::kNumberRangeArrayToCurrency;
    case kToStartOfDay: return Op::kDateToDayStart;
    case kToEndOfDay: return Op::kDateToDayEnd;
    case kRangeToDateTime: return Op::kDateRangeToDateTime;
    case kArrayToDateTime: return Op::kDateArrayToDateTime;
    case kRangeArrayToDateTime: return Op::kDateRangeArrayToDateTime;
    default:
      if (node.kind == kAdd && IsArrayType(node.type)) return Op::kConcatenateArrays;
      if (const OperatorSignature* signature = FindOperatorSignature(node)) return signature->opcode;
      return std::nullopt;
  }
}

// Of the nodes whose second child is a host reference or an alert reference.
std::optional<Op> HostOpcode(FLNodeKind kind) {
  switch (kind) {
    case kEvaluateAfter: return Op::kEvaluateAfter;
    case kPreviousValue: return Op::kPreviousValue;
    case kNextValue: return Op::kNextValue;
    case kPreviousIsNull: return Op::kPreviousIsNull;
    case kIsNull: return Op::kIsNull;
    case kNextIsNull: return Op::kNextIsNull;
    case kIsAlertEnabled: return Op::kIsAlertEnabled;
    case kIsAlertTriggered: return Op::kIsAlertTriggered;
    case kAlertMessage: return Op::kAlertMessage;
    default: return std::nullopt;
  }
}

std::optional<uint8_t> RangeFlagsOf(FLNodeKind kind) {
  using Flags = FLRangeFlags;
  switch (kind) {
    case kTo: return Flags::kBothIncluded;
    case kToExcludingLower: return Flags::kUpperIncluded;
    case kToExcludingUpper: return Flags::kLowerIncluded;
    case kToExcludingBoth: return 0;
    case kUpTo: return Flags::kNoLower | Flags::kBothIncluded;
    case kUpToExcluding: return Flags::kNoLower | Flags::kLowerIncluded;
    case kUpFrom: return Flags::kNoUpper | Flags::kBothIncluded;
    case kUpFromExcluding: return Flags::kNoUpper | Flags::kUpperIncluded;
    default: return std::nullopt;
  }
}

void EmitWithReference(Op opcode, const FLParseNode& reference, FLCodeBlock& code) {
  code.Append(opcode);
  if (reference.kind == kAlertReference) {
    code.AppendAlert(reference.alert());
  } else {
    code.AppendObject(&reference.object());
  }
}

void AppendCount(size_t count, const FLParseNode& node, FLCodeBlock& code) {
  if (count > std::numeric_limits<uint16_t>::max()) Fail(FLCompileError::kCannotGenerateCode, node);
  code.AppendU16(static_cast<uint16_t>(count));
}

void EmitArray(const FLParseNode& array, size_t count, FLCodeBlock& code) {
  code.Append(Op::kMakeArray);
  code.AppendU16(static_cast<uint16_t>(array.type));
  AppendCount(count, array, code);
}

void EmitCall(const FLParseNode& call, FLCodeBlock& code) {
  const FLCallee& callee = call.first->callee();
  code.Append(Op::kCall);
  code.AppendU16(static_cast<uint16_t>(callee.id));
  AppendCount(ListElements(call.second).size(), call, code);
  code.AppendU16(callee.user_function);
  code.AppendObject(callee.custom_function.get());
}

void EmitSubscript(const FLParseNode& node, FLCodeBlock& code) {
  // By whether the subject is an array, and then whether the index is a range.
  constexpr Op kOfValue[2][2] = {{Op::kStringElement, Op::kStringSlice},
                                 {Op::kArrayElement, Op::kArraySlice}};
  constexpr Op kOfVariable[2][2] = {{Op::kStringVariableElement, Op::kStringVariableSlice},
                                    {Op::kArrayVariableElement, Op::kArrayVariableSlice}};
  const bool is_array = IsArrayType(node.first->type);
  const bool is_range = IsRangeType(node.second->type);
  if (node.kind == kSubscript) {
    code.Append(kOfValue[is_array][is_range]);
  } else {
    EmitWithVariable(kOfVariable[is_array][is_range], node.first->variable(), code);
  }
}

// The right operand of an operation that WithInlineOperand gives that opcode.
void AppendRightOperand(const FLParseNode& operation, Op fused, FLCodeBlock& code) {
  if (operation.second->IsLiteral()) {
    const double right = operation.second->value().number();
    code.AppendF64(fused == Op::kModuloNumberLiteral ? RoundScaledToWhole(right) : right);
  } else if (operation.second->kind == kHostReference) {
    code.AppendObject(&operation.second->object());
  } else {
    code.AppendVariable(*operation.second->first->variable().handle);
  }
}

void EmitOperation(const FLParseNode& node, FLCodeBlock& code) {
  if (const std::optional<Op> fused = WithInlineOperand(node)) {
    if (const std::optional<Op> with_left = WithInlineOperands(node)) {
      EmitWithVariable(*with_left, node.first->first->variable(), code);
    } else {
      code.Append(*fused);
    }
    AppendRightOperand(node, *fused, code);
  } else if (const std::optional<Op> plain = PlainOpcode(node)) {
    code.Append(*plain);
  } else if (const std::optional<Op> of_host = HostOpcode(node.kind)) {
    EmitWithReference(*of_host, *node.second, code);
  } else if (const std::optional<uint8_t> flags = RangeFlagsOf(node.kind)) {
    code.Append(Op::kMakeRange);
    code.AppendFlags({*flags});
  } else {
    Fail(FLCompileError::kCannotGenerateCode, node);
  }
}

}  // namespace

bool HasOnlyInlineOperands(const FLParseNode& node) {
  return node.kind == kLoopLimit || HostOpcode(node.kind);
}

std::optional<FLValue> ConstantOf(const FLParseNode& node) {
  if (node.kind == kArrayLiteral) return ConstantArray(node);
  if (!node.IsLiteral() || InlineLiteralOf(node.value())) return std::nullopt;
  return PushedLiteral(node.value());
}

bool IsComparisonNode(const FLParseNode& node) {
  const std::optional<Op> opcode = PlainOpcode(node);
  return opcode && IsComparison(*opcode);
}

void EmitConstant(FLValue constant, FLCodeBlock& code) {
  code.Append(Op::kPushConstant);
  code.AppendConstant(std::move(constant));
}

void EmitComparisonWithConstant(const FLParseNode& comparison, FLValue right, FLCodeBlock& code, Op opcode) {
  code.Append(opcode);
  code.AppendU8(static_cast<uint8_t>(*PlainOpcode(comparison)));
  code.AppendConstant(std::move(right));
}

void EmitInstruction(const FLParseNode& node, FLCodeBlock& code) {
  switch (node.kind) {
    case kLiteral: {
      if (const LiteralOpcode* literal = InlineLiteralOf(node.value())) {
        return EmitInlineLiteral(*literal, node.value(), code);
      }
      std::optional<FLValue> constant = PushedLiteral(node.value());
      if (!constant) Fail(FLCompileError::kCannotGenerateCode, node);
      return EmitConstant(std::move(*constant), code);
    }
    case kHostReference: return EmitWithReference(CurrentValueRead(node), node, code);
    case kVariableValue: return EmitWithVariable(Op::kPushVariable, node.first->variable(), code);
    case kAssignment:
    case kForStart: return EmitWithVariable(Op::kStoreVariable, node.first->variable(), code);
    case kElementAssignment: return EmitWithVariable(Op::kStoreElement, node.first->first->variable(), code);
    case kReDim: return EmitWithVariable(Op::kReDim, node.first->variable(), code);
    case kReDimPreserve: return EmitWithVariable(Op::kReDimPreserve, node.first->variable(), code);
    case kArrayLiteral: return EmitArray(node, ListElements(node.first).size(), code);
    case kValueToArray: return EmitArray(node, 1, code);
    case kCall: return EmitCall(node, code);
    case kSubscript:
    case kVariableSubscript: return EmitSubscript(node, code);
    case kLoopLimit: code.Append(Op::kSetLoopLimit); return code.AppendI32(node.first->value().integer());
    default: return EmitOperation(node, code);
  }
}

void EmitLiteral(const FLValue& simple, FLCodeBlock& code) {
  EmitInlineLiteral(*InlineLiteralOf(simple), simple, code);
}

void EmitWithVariable(FLOpcode opcode, const FLVariable& variable, FLCodeBlock& code) {
  code.Append(opcode);
  code.AppendVariable(*variable.handle);
}

void EmitRemainder(const FLParseNode& remainder, FLCodeBlock& code) {
  EmitWithVariable(Op::kJumpUnlessVariableModulo, remainder.first->first->variable(), code);
  AppendRightOperand(remainder, Op::kModuloNumberLiteral, code);
}

void EmitUpdate(FLOpcode opcode, const FLParseNode& assignment, FLCodeBlock& code) {
  EmitWithVariable(opcode, assignment.first->variable(), code);
  AppendRightOperand(*assignment.second, *WithInlineOperand(*assignment.second), code);
}

void EmitFunctionPrologue(const FLParseNode& function, FLCodeBlock& code) {
  std::vector<const FLParseNode*> parameters = ListElements(function.first);
  code.Append(Op::kBindParameters);
  AppendCount(parameters.size(), function, code);
  AppendCount(std::ranges::count(parameters, kOptional, &FLParseNode::kind), function, code);
  std::ranges::reverse(parameters);
  for (const FLParseNode* parameter : parameters) code.AppendVariable(*ParameterVariable(*parameter).handle);
}

}  // namespace dictdriver
