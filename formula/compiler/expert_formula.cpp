#include "formula/compiler/expert_formula.h"

#include <utility>

#include "formula/compiler/folder/constant_folder.h"
#include "formula/core/expert/expert_value.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

// The one expression that the formula consists of. In the Basic syntax it is assigned to the result variable.
FLParseNode* SoleExpression(const FLHostFormula& formula, FLParseNode& tree) {
  if (formula.GetSyntax() != FLSyntax::kBasic) return &tree;
  FLParseNode& statement = *tree.first;
  const bool assigns_result =
      statement.kind == kAssignment && statement.first->variable().role == FLVariable::Role::kResult;
  return assigns_result ? statement.second.get() : nullptr;
}

bool IsCustomFunctionCall(const FLParseNode& node) {
  return node.kind == kCall && node.first->callee().custom_function;
}

// Null for an argument that the expert cannot show.
std::unique_ptr<FormulaExpertArgument> MakeFormulaExpertArgument(const FLParseNode& node) {
  if (const FLParseNode& source = SkipConversions(node); source.kind == kHostReference) {
    return std::make_unique<FormulaExpertFieldArgument>(source.object());
  }
  const bool is_empty_array = node.kind == kArrayLiteral && !node.first;
  if (!node.IsConstant() || is_empty_array) return nullptr;
  return std::make_unique<FormulaExpertConstantArgument>(FormulaExpertValueFromNode(node));
}

}  // namespace

std::unique_ptr<FormulaExpertCall> CheckFormulaExpertFormula(FLHostEnvironment& environment,
                                                             FLHostFormula& formula, NodePtr& tree) {
  FLParseNode* call = tree ? SoleExpression(formula, *tree) : nullptr;
  if (!call || !IsCustomFunctionCall(*call)) return nullptr;

  // The current date is not a constant that a user could have typed.
  for (NodePtr* argument : ListSlots(call->second))
    FoldConstants(environment, formula, {.time_dependent = false}, *argument);

  FormulaExpertCall::Arguments arguments;
  for (const FLParseNode* argument : ListElements(call->second)) {
    arguments.push_back(MakeFormulaExpertArgument(*argument));
    if (!arguments.back()) return nullptr;
  }
  return std::make_unique<FormulaExpertCall>(*call->first->callee().custom_function, std::move(arguments));
}

std::unique_ptr<FormulaExpertValue> FormulaExpertValueFromNode(const FLParseNode& node) {
  if (!node.IsConstant()) return nullptr;
  if (node.IsLiteral()) return MakeFormulaExpertValue(node.value());
  auto array = std::make_unique<FormulaExpertArrayValue>(node.type);
  for (const FLParseNode* element : ListElements(node.first))
    array->Add(MakeFormulaExpertValue(element->value()));
  return array;
}

}  // namespace dictdriver
