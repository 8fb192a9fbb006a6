/*
 * Reduces the tree of a custom function to what its callers need: the result type, and each
 * parameter with its constant default.
 */
#include "formula/compiler/custom_function.h"

#include <utility>

#include "formula/compiler/compile_failure.h"

namespace dictdriver {
namespace {

FunctionParameter MakeFunctionParameter(const FLParseNode& parameter) {
  const FLVariable& variable = ParameterVariable(parameter);
  if (parameter.kind != FLNodeKind::kOptional) return {variable.name, variable.type};
  if (!parameter.second->IsConstant()) Fail(FLCompileError::kDefaultNotConstant, *parameter.second);
  // The default is copied, so the declaration does not depend on the tree.
  return {variable.name, variable.type, parameter.second->CloneTree()};
}

}  // namespace

std::unique_ptr<FunctionDeclaration> DeclareCustomFunction(NodePtr tree) {
  // In the Basic syntax the result variable is read after the definition.
  const FLParseNode& definition = tree->kind == FLNodeKind::kFunction ? *tree : *tree->first;

  auto declaration = std::make_unique<FunctionDeclaration>();
  declaration->result_type = tree->type;
  for (const FLParseNode* parameter : ListElements(definition.first)) {
    declaration->parameters.push_back(MakeFunctionParameter(*parameter));
  }
  // A text result keeps the tree, because the length estimate of a call walks it. The move comes
  // last, since the loop above still reads `definition`.
  if (HasTextSize(tree->type)) declaration->definition = std::move(tree);
  return declaration;
}

}  // namespace dictdriver
