/*
 * Turns a formula's text into the single object that it denotes. The text is parsed, the calls in
 * the tree are resolved in place, the references are checked, and the root must then be a
 * reference.
 */
#include "formula/compiler/reference_compilation.h"

#include "formula/compiler/checker/host_values.h"
#include "formula/compiler/checker/requirements.h"
#include "formula/compiler/checker/summaries.h"
#include "formula/compiler/compile_failure.h"
#include "formula/compiler/parser/parser_front.h"
#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

void ResolveCall(FLHostEnvironment& environment, NodePtr& slot) {
  const CallSite call(slot);
  if (IsSummaryFunction(call.id())) {
    ResolveSummaryCall(environment, call);
  } else if (call.id() == FLFunctionId::kGroupName) {
    ResolveGroupName(environment, call);
  } else {
    CheckSpecialFieldCall(environment, call);
  }
}

}  // namespace

RefPtr<FLHostObject> CompileReference(FLHostEnvironment& environment, FLHostFormula& formula) {
  FLCompilation compilation(environment, formula);
  NodePtr tree = ParseLiteralExpression(environment, formula.GetFormulaText());
  ForEachNode(tree, [&](NodePtr& node) {
    if (node->kind == FLNodeKind::kCall) ResolveCall(environment, node);
    // The slot is read again after ResolveCall, so a reference put in place of a call is checked
    // as well.
    if (node->kind == FLNodeKind::kHostReference && !IsBlobReference(*node))
      CheckHostReference(compilation, *node);
  });
  // A text of blanks or comments has no tree, and no token to point at.
  if (!tree) Fail(FLCompileError::kFieldRequired, SourceSpan{});
  return RefPtr<FLHostObject>(&RequireReference(*tree));
}

}  // namespace dictdriver
