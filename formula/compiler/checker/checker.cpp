/*
 * Walks the tree of a formula bottom up and hands each node to the check for its kind, then tests
 * whether the type of the root is one that the formula may yield. The checks share one
 * FLCompilation, through which they record what the formula uses. A parent's check relies on the
 * types that its children's checks have left in the nodes.
 */
#include "formula/compiler/checker/checker.h"

#include "formula/compiler/checker/calls.h"
#include "formula/compiler/checker/conversions.h"
#include "formula/compiler/checker/expressions.h"
#include "formula/compiler/checker/host_values.h"
#include "formula/compiler/checker/operators.h"
#include "formula/compiler/checker/statements.h"
#include "formula/compiler/compile_failure.h"
#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

// Checks each node once its children have their types.
class ExpressionChecker : public TreeVisitor {
 public:
  explicit ExpressionChecker(FLCompilation& compilation) : compilation_(compilation) {}

  // Only calls have anything to settle before their children are visited.
  bool Enter(FLParseNode& node) { return node.kind != kCall || BeginFunctionCall(compilation_, node); }

  // Takes the slot and not just the node, since the checks of calls and operators may replace what
  // it holds. The local `node` may be gone after those two.
  void Leave(NodePtr& slot) {
    FLParseNode& node = *slot;
    switch (node.kind) {
      case kLiteral:
      case kFunctionName:
      case kList: break;
      case kVariable: node.type = node.variable().type; break;
      case kHostReference: CheckHostReference(compilation_, node); break;
      case kCall: CheckFunctionCall(compilation_, slot); break;
      case kArrayLiteral: CheckArrayLiteral(node); break;
      case kSubscript:
      case kVariableSubscript: CheckSubscript(node); break;
      case kIf: CheckIf(node); break;
      case kBranches: CheckBranches(node); break;
      default:
        if (IsStatement(node.kind)) {
          CheckStatement(compilation_, node);
        } else {
          CheckOperator(compilation_.uses(), slot);
        }
    }
  }

 private:
  FLCompilation& compilation_;
};

void CheckExpression(FLCompilation& compilation, NodePtr& slot) {
  // The root has no parent whose check would make it read its value, so a formula that ends in a
  // bare variable gets its value node here.
  WalkTree(slot, ExpressionChecker(compilation));
  WrapVariableValue(slot);
}

void RequireFunctionResult(const FLHostFormula& function, const FLParseNode& tree) {
  // Tested first so that an undetermined type gets its own error, which carries the function's
  // name.
  if (tree.type == FLValueType::kUndetermined) {
    Fail(FLCompileError::kFunctionResultUndetermined, tree.span, function.GetName());
  }
  // Only the scalar type has to be simple, so a custom function may yield a range or an array.
  // Other formulas may not, as RequireFormulaResult shows.
  if (!IsSimpleType(GetScalarType(tree.type))) Fail(FLCompileError::kUnsupportedConstruct, tree);
}

void RequireFormulaResult(const FLParseNode& tree) {
  RefuseCompoundResult(tree.type, tree);
  if (!IsSimpleType(tree.type)) Fail(FLCompileError::kResultUndetermined, tree);
}

}  // namespace

void DetermineResultType(FLCompilation& compilation, NodePtr& tree) {
  // An empty formula passes without an error and without a type.
  if (!tree) return;
  CheckExpression(compilation, tree);
  if (compilation.formula().IsCustomFunction()) {
    RequireFunctionResult(compilation.formula(), *tree);
  } else {
    RequireFormulaResult(*tree);
  }
}

}  // namespace dictdriver
