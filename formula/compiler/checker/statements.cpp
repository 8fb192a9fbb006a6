/*
 * Gives a statement its type from its checked children, and refuses assignments, ReDims and loops
 * whose parts have the wrong type. CheckStatement stores what TypeOfStatement answers, which picks
 * a check by the node's kind. The checks take child slots by reference, so that a wrapped or
 * converted value can take the child's place in the tree. Assignments and loop starts also settle
 * the type of an undetermined variable, which later statements then find in the shared FLVariable.
 */
#include "formula/compiler/checker/statements.h"

#include <utility>

#include "formula/compiler/checker/conversions.h"
#include "formula/compiler/checker/requirements.h"
#include "formula/core/scaled_number.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;
using Type = FLValueType;

void RequireNumberValue(NodePtr& slot) {
  WrapVariableValue(slot);
  RequireNumber(*slot);
}

// A variable declared without a type takes that of the first value assigned to it. Answers the target's type.
Type PropagateVariableType(FLParseNode& target, Type value) {
  FLVariable& variable = target.variable();
  // Only the first value counts: once a number has made the variable kNumber, a string leaves that
  // type in place, and the caller has to convert or refuse the string.
  if (variable.type == Type::kUndetermined) {
    variable.type = value;
  } else if (variable.type == Type::kUndeterminedArray) {
    variable.type = ToArrayType(value);
  }
  return target.type = variable.type;
}

Type CheckAssignment(FLCompilation& compilation, FLParseNode& node) {
  const FLVariable& variable = node.first->variable();
  compilation.uses().NoteAssignment(variable.scope);
  WrapVariableValue(node.second);
  const Type type = PropagateVariableType(*node.first, node.second->type);
  // The test follows the propagation, since an undetermined result variable may get its array or
  // range type only there.
  if (variable.role == FLVariable::Role::kResult && !compilation.formula().IsCustomFunction()) {
    RefuseCompoundResult(type, node);
  }
  ConvertToType(type, node.second);
  return type;
}

Type CheckElementAssignment(FormulaUses& uses, FLParseNode& node) {
  const FLParseNode& array = *node.first->first;
  uses.NoteAssignment(array.variable().scope);
  if (!IsArrayType(array.type)) Fail(FLCompileError::kElementOfNonArray, array);
  RequireNumberValue(node.first->second);
  WrapVariableValue(node.second);
  ConvertToType(GetArrayElementType(array.type), node.second);
  return node.second->type;
}

Type CheckReDim(FLParseNode& node) {
  if (!IsArrayType(node.first->type)) Fail(FLCompileError::kArrayRequired, *node.first);
  RequireNumberValue(node.second);
  return node.first->type;
}

Type CheckConditionalLoop(NodePtr& condition, NodePtr& body) {
  WrapVariableValue(body);
  WrapVariableValue(condition);
  RequireBoolean(*condition);
  return Type::kBoolean;
}

Type CheckForStart(FormulaUses& uses, FLParseNode& node) {
  uses.NoteAssignment(node.first->variable().scope);
  // The counter takes its type before RequireNumber looks at it, so a string as the start value
  // makes it a string, which is then refused.
  if (node.first->type == Type::kUndetermined) PropagateVariableType(*node.first, node.second->type);
  RequireNumber(*node.first);
  RequireNumberValue(node.second);
  return Type::kNumber;
}

Type CheckFor(FLParseNode& node) {
  WrapVariableValue(node.second);
  NodePtr& limit_and_step = node.first->second;
  if (limit_and_step->kind != kList) {
    // A limit without a step becomes a list of itself and the literal 1, so that both slots below
    // are filled. The literal gets an empty span where the limit ends: a limit at 10 to 12 gives
    // {12, 12}. The end is read first, because the move empties the slot.
    const uint32_t end = limit_and_step->span.end;
    NodePtr step = NewLiteral(FLValue::Number(ScaleToNumber(1)), {end, end});
    limit_and_step = NewBinary(kList, std::move(limit_and_step), std::move(step));
  }
  RequireNumberValue(limit_and_step->first);
  RequireNumberValue(limit_and_step->second);
  return Type::kBoolean;
}

Type TypeOfStatement(FLCompilation& compilation, FLParseNode& node) {
  switch (node.kind) {
    case kSequence: WrapVariableValue(node.first); return node.second->type;
    case kAssignment: return CheckAssignment(compilation, node);
    case kElementAssignment: return CheckElementAssignment(compilation.uses(), node);
    case kReDim:
    case kReDimPreserve: return CheckReDim(node);
    case kWhileLoop:
    case kWendLoop: return CheckConditionalLoop(node.first, node.second);
    // This kind keeps its body first and its condition second, hence the swapped arguments.
    case kDoLoop: return CheckConditionalLoop(node.second, node.first);
    case kForStart: return CheckForStart(compilation.uses(), node);
    case kFor: return CheckFor(node);
    case kFunction: WrapVariableValue(node.second); return node.second->type;
    case kOptional:
      WrapVariableValue(node.second);
      ConvertToType(node.first->type, node.second);
      return Type::kNone;
    default: return Type::kBoolean;
  }
}

}  // namespace

void CheckStatement(FLCompilation& compilation, FLParseNode& node) {
  node.type = TypeOfStatement(compilation, node);
}

void RefuseCompoundResult(FLValueType type, const FLParseNode& node) {
  if (IsArrayType(type)) Fail(FLCompileError::kResultIsArray, node);
  if (IsRangeType(type)) Fail(FLCompileError::kResultIsRange, node);
}

}  // namespace dictdriver
