#include "formula/compiler/generator/superinstructions.h"

#include <algorithm>
#include <iterator>

#include "formula/compiler/generator/plain_code.h"
#include "formula/compiler/operator_table.h"

namespace dictdriver {
namespace {

using Op = FLOpcode;
using enum FLNumberTest;

bool IsLiteralNumber(const NodePtr& node) { return node && node->IsLiteral(FLValueTag::kNumber); }

// The opcode that the generator gives the node, if it is an operator.
std::optional<Op> OperatorOpcode(const FLParseNode& node) {
  const OperatorSignature* signature = FindOperatorSignature(node);
  return signature ? std::optional(signature->opcode) : std::nullopt;
}

std::optional<FLNumberTest> TestOf(const FLParseNode& comparison) {
  switch (OperatorOpcode(comparison).value_or(Op::kEnd)) {
    case Op::kEqualNumber:
    case Op::kEqualCurrency: return kEqual;
    case Op::kLessNumber:
    case Op::kLessCurrency: return kLess;
    case Op::kGreaterNumber:
    case Op::kGreaterCurrency: return kGreater;
    default: return std::nullopt;
  }
}

// An opcode, and the one that takes it over when the generator can fuse more into it.
struct Fusion {
  Op from;
  Op to;
};

// With the left operand a variable as well as the right one.
constexpr Fusion kLeftVariableFusions[] = {
    {Op::kAddNumberLiteral, Op::kAddVariableLiteral},
    {Op::kSubtractNumberLiteral, Op::kSubtractVariableLiteral},
    {Op::kMultiplyNumberLiteral, Op::kMultiplyVariableLiteral},
    {Op::kDivideNumberLiteral, Op::kDivideVariableLiteral},
    {Op::kModuloNumberLiteral, Op::kModuloVariableLiteral},
    {Op::kAddNumberVariable, Op::kAddVariables},
    {Op::kSubtractNumberVariable, Op::kSubtractVariables},
    {Op::kMultiplyNumberVariable, Op::kMultiplyVariables},
    {Op::kDivideNumberVariable, Op::kDivideVariables},
    {Op::kMultiplyNumberField, Op::kMultiplyVariableField},
};

// Reads of a field's current value that keep the number that they read.
constexpr Fusion kKeepingFusions[] = {
    {Op::kCurrentNumberValue, Op::kKeptCurrentValue},
    {Op::kMultiplyNumberField, Op::kMultiplyNumberKeptField},
    {Op::kMultiplyVariableField, Op::kMultiplyVariableKeptField},
};

// With the result stored back into the left operand.
constexpr Fusion kUpdateFusions[] = {
    {Op::kAddVariableLiteral, Op::kAddLiteralInto},
    {Op::kSubtractVariableLiteral, Op::kSubtractLiteralInto},
    {Op::kMultiplyVariableLiteral, Op::kMultiplyLiteralInto},
    {Op::kAddVariables, Op::kAddVariableInto},
    {Op::kSubtractVariables, Op::kSubtractVariableInto},
    {Op::kMultiplyVariables, Op::kMultiplyVariableInto},
};

template <size_t kCount>
std::optional<Op> FusedInto(const Fusion (&fusions)[kCount], Op opcode) {
  const auto* found = std::ranges::find(fusions, opcode, &Fusion::from);
  return found == std::end(fusions) ? std::nullopt : std::optional(found->to);
}

}  // namespace

std::optional<FusedCondition> FuseCondition(const FLParseNode& condition, bool of_loop) {
  if (MakesPlainCode()) return std::nullopt;
  const bool negated = condition.kind == FLNodeKind::kNot;
  const FLParseNode& comparison = negated ? *condition.first : condition;
  const std::optional<FLNumberTest> test = TestOf(comparison);
  if (!test) return std::nullopt;

  FusedCondition fused{
      .test = negated ? Opposite(*test) : *test, .literal = nullptr, .absorbed = {&comparison}};
  if (negated) fused.absorbed.push_back(&condition);
  if (IsLiteralNumber(comparison.second)) {
    fused.literal = comparison.second.get();
    fused.absorbed.push_back(fused.literal);
    // Only with a literal on the right, which has no code to run before the variable is read.
    if (comparison.first->kind == FLNodeKind::kVariableValue) {
      fused.variable = comparison.first.get();
      fused.absorbed.push_back(fused.variable);
    } else if (!of_loop && WithInlineOperands(*comparison.first) == Op::kModuloVariableLiteral) {
      fused.remainder = comparison.first.get();
      fused.absorbed.push_back(fused.remainder);
    }
  }
  return fused;
}

FLNumberTest Opposite(FLNumberTest test) {
  switch (test) {
    case kEqual: return kNotEqual;
    case kLess: return kNotLess;
    case kGreater: return kNotGreater;
    case kNotEqual: return kEqual;
    case kNotLess: return kLess;
    case kNotGreater: return kGreater;
  }
  return test;
}

std::optional<FLOpcode> WithInlineOperand(const FLParseNode& operation) {
  if (operation.type != FLValueType::kNumber || !operation.second || MakesPlainCode()) return std::nullopt;
  const Op opcode = OperatorOpcode(operation).value_or(Op::kEnd);
  if (IsLiteralNumber(operation.second)) {
    switch (opcode) {
      case Op::kAddNumber: return Op::kAddNumberLiteral;
      case Op::kSubtractNumber: return Op::kSubtractNumberLiteral;
      case Op::kMultiplyNumber: return Op::kMultiplyNumberLiteral;
      case Op::kDivideNumber: return Op::kDivideNumberLiteral;
      case Op::kModuloNumber: return Op::kModuloNumberLiteral;
      default: return std::nullopt;
    }
  }
  if (operation.second->kind == FLNodeKind::kVariableValue) {
    switch (opcode) {
      case Op::kAddNumber: return Op::kAddNumberVariable;
      case Op::kSubtractNumber: return Op::kSubtractNumberVariable;
      case Op::kMultiplyNumber: return Op::kMultiplyNumberVariable;
      case Op::kDivideNumber: return Op::kDivideNumberVariable;
      default: return std::nullopt;
    }
  }
  if (operation.second->kind == FLNodeKind::kHostReference &&
      operation.second->type == FLValueType::kNumber && opcode == Op::kMultiplyNumber) {
    return Op::kMultiplyNumberField;
  }
  return std::nullopt;
}

std::optional<FLOpcode> WithInlineOperands(const FLParseNode& operation) {
  const std::optional<Op> with_right = WithInlineOperand(operation);
  if (!with_right || operation.first->kind != FLNodeKind::kVariableValue) return std::nullopt;
  return FusedInto(kLeftVariableFusions, *with_right);
}

std::optional<FLOpcode> UpdateInPlace(const FLParseNode& assignment) {
  if (assignment.kind != FLNodeKind::kAssignment || !assignment.second) return std::nullopt;
  const FLParseNode& operation = *assignment.second;
  const std::optional<Op> fused = WithInlineOperands(operation);
  if (!fused || &operation.first->first->variable() != &assignment.first->variable()) return std::nullopt;
  return FusedInto(kUpdateFusions, *fused);
}

std::optional<FLOpcode> StoreOperation(const FLParseNode& assignment) {
  if (assignment.kind != FLNodeKind::kAssignment || !assignment.second) return std::nullopt;
  const FLParseNode& operation = *assignment.second;
  if (operation.type != FLValueType::kNumber || WithInlineOperand(operation) || MakesPlainCode())
    return std::nullopt;
  const bool into_left = operation.first && operation.first->kind == FLNodeKind::kVariableValue &&
                         &operation.first->first->variable() == &assignment.first->variable();
  switch (OperatorOpcode(operation).value_or(Op::kEnd)) {
    case Op::kAddNumber: return into_left ? Op::kAddNumberIntoLeft : Op::kAddNumberInto;
    case Op::kSubtractNumber: return into_left ? Op::kSubtractNumberIntoLeft : Op::kSubtractNumberInto;
    case Op::kMultiplyNumber: return into_left ? Op::kMultiplyNumberIntoLeft : Op::kMultiplyNumberInto;
    default: return std::nullopt;
  }
}

FLOpcode CurrentValueRead(const FLParseNode& reference) {
  return reference.type == FLValueType::kNumber && !MakesPlainCode() ? Op::kCurrentNumberValue
                                                                     : Op::kCurrentValue;
}

void KeepReadNumbers(uint32_t start, FLCodeBlock& code) {
  if (MakesPlainCode()) return;
  if (const std::optional<Op> keeping = FusedInto(kKeepingFusions, static_cast<Op>(code.bytes()[start])))
    code.PatchOpcode(start, *keeping);
}

}  // namespace dictdriver
