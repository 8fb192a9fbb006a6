/*
 * Recognises a formula that is a single call of a custom function, and records the function with
 * its arguments as constants or fields. The call is found first, then its arguments are folded in
 * place, and one unsuitable argument makes the result null. The caller's tree keeps the folded
 * arguments even then.
 */
#include "formula/compiler/expert_formula.h"

#include <utility>

#include "formula/compiler/folder/constant_folder.h"
#include "formula/core/expert/expert_value.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

// The one expression that the formula consists of. In the Basic syntax it is assigned to the result variable.
FLParseNode* SoleExpression(const FLHostFormula& formula, FLParseNode& tree) {
  // Elsewhere the tree itself is the expression. In Basic its first child must be the assignment,
  // so a body of several statements yields null.
  if (formula.GetSyntax() != FLSyntax::kBasic) return &tree;
  FLParseNode& statement = *tree.first;
  const bool assigns_result =
      statement.kind == kAssignment && statement.first->variable().role == FLVariable::Role::kResult;
  return assigns_result ? statement.second.get() : nullptr;
}

bool IsCustomFunctionCall(const FLParseNode& node) {
  return node.kind == kCall && node.first->callee().custom_function;
}

bool IsFormulaExpertArgument(const FLParseNode& node) {
  // An array literal without elements is turned down, although it is constant.
  if (node.IsConstant()) return node.kind != kArrayLiteral || node.first;
  return SkipConversions(node).kind == kHostReference;
}

std::unique_ptr<FormulaExpertArgument> MakeFormulaExpertArgument(const FLParseNode& node) {
  // Conversions around the argument are dropped, so what is recorded is the field or constant
  // beneath them.
  const FLParseNode& source = SkipConversions(node);
  if (source.kind == kHostReference) return std::make_unique<FormulaExpertFieldArgument>(source.object());
  return std::make_unique<FormulaExpertConstantArgument>(FormulaExpertValueFromNode(source));
}

}  // namespace

std::unique_ptr<FormulaExpertCall> CheckFormulaExpertFormula(FLHostEnvironment& environment,
                                                             FLHostFormula& formula, NodePtr& tree) {
  FLParseNode* call = tree ? SoleExpression(formula, *tree) : nullptr;
  if (!call || !IsCustomFunctionCall(*call)) return nullptr;

  // The current date is not a constant that a user could have typed.
  for (NodePtr* argument : ListSlots(call->second)) {
    // The option also covers custom functions: a nested call of one is not evaluated, and as an
    // argument it is refused below.
    FoldConstants(environment, formula, {.time_dependent = false}, *argument);
  }

  FormulaExpertCall::Arguments arguments;
  // Folding may replace the nodes in their slots, so these plain pointers are collected only
  // afterwards.
  for (const FLParseNode* argument : ListElements(call->second)) {
    if (!IsFormulaExpertArgument(*argument)) return nullptr;
    arguments.push_back(MakeFormulaExpertArgument(*argument));
  }
  return std::make_unique<FormulaExpertCall>(*call->first->callee().custom_function, std::move(arguments));
}

std::unique_ptr<FormulaExpertValue> FormulaExpertValueFromNode(const FLParseNode& node) {
  if (node.IsLiteral()) return MakeFormulaExpertValue(node.value());
  if (node.kind != kArrayLiteral && node.kind != kCall) return nullptr;

  auto array = std::make_unique<FormulaExpertArrayValue>(node.type);
  // A call keeps its list in the second child, an array literal in the first. Nested arrays are
  // not literals and end in null.
  for (const FLParseNode* element : ListElements(node.kind == kCall ? node.second : node.first)) {
    if (!element->IsLiteral()) return nullptr;
    array->Add(MakeFormulaExpertValue(element->value()));
  }
  return array;
}

}  // namespace dictdriver
