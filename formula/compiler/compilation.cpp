#include "formula/compiler/compilation.h"

#include <utility>

#include "formula/compiler/checker/checker.h"
#include "formula/compiler/checker/registration.h"
#include "formula/compiler/compile_failure.h"
#include "formula/compiler/custom_function.h"
#include "formula/compiler/estimate/string_lengths.h"
#include "formula/compiler/expert_formula.h"
#include "formula/compiler/folder/constant_folder.h"
#include "formula/compiler/generator/code_generator.h"
#include "formula/compiler/host_types.h"
#include "formula/compiler/parser/parser_front.h"
#include "formula/core/formula_error.h"
#include "formula/core/limits.h"
#include "formula/core/runtime_error.h"

namespace dictdriver {
namespace {

// An empty formula keeps the type it has, and a custom function has its own in its declaration.
HostResult ResultOf(const FLHostFormula& formula, const FLParseNode* tree) {
  if (!tree) return {formula.GetValueType(), formula.GetValueSize()};
  return HostResultOf(formula.IsCustomFunction() ? FLValueType::kNone : tree->type);
}

}  // namespace

FLCompilation::FLCompilation(FLHostEnvironment& environment, FLHostFormula& formula, FLCompilation* parent)
    : environment_(environment),
      formula_(formula),
      parent_(parent),
      root_(parent ? parent->root_ : *this),
      chain_length_(parent ? parent->chain_length_ + 1 : 1),
      uses_(formula.GetFormulaUsage()) {
  if (!parent_) return;
  root_.being_compiled_.insert(&formula_);
  // The host has let a settled formula go stale, and it may now get other references: what reaches it has to
  // be searched again.
  if (root_.settled_.contains(&formula_)) root_.settled_.clear();
}

FLCompilation::~FLCompilation() {
  if (parent_) root_.being_compiled_.erase(&formula_);
}

CSErrorCode FLCompilation::Compile() {
  const CSErrorCode error = RecordFailure(&formula_, [this] { CompileFormula(); });
  if (Failed(error)) {
    // A run that the folder starts may nest too, and stop at its own guard.
    const FLFormulaErrorInfo* recorded = FLFormulaErrorInfo::From(GetThreadError().get());
    if ((recorded && recorded->for_lack_of_stack()) || error == FLRuntimeError::kStackFull)
      root_.limits_.stack = true;
  }
  if (Failed(error)) formula_.DiscardCompiled();
  return error;
}

void FLCompilation::CompileFormula() {
  formula_.DiscardCompiled();
  // The old variables are let go first, so that the new text may give one of them another type.
  formula_.SetDeclarations({});

  NodePtr tree = ParseFormulaText(environment_, formula_);
  DetermineResultType(*this, tree);
  CheckPass(*this, tree);
  Finish(std::move(tree));
}

// From the checked tree to what the formula keeps.
void FLCompilation::Finish(NodePtr tree) {
  // The checker's type holds, whatever a folded value turns out to be.
  HostResult result = ResultOf(formula_, tree.get());
  if (DictionaryFormulaInterface* extended = AsDictionaryFormula(&formula_)) {
    extended->TakeFormulaExpertCall(CheckFormulaExpertFormula(environment_, formula_, tree));
  }
  FoldConstants(environment_, formula_, {.first_kind_references = !formula_.KeepsReferencesUnfolded()}, tree);
  std::unique_ptr<FLCodeBlock> code = GenerateCode(formula_.GetSyntax(), tree);
  if (code) code->TakeCurrentDataReaders(environment_);

  if (tree && formula_.IsCustomFunction()) {
    formula_.SetFunctionDeclaration(DeclareCustomFunction(std::move(tree)));
  } else if (tree && tree->type == FLValueType::kString) {
    result.size = EstimateStringLengths(formula_, tree);
  }

  formula_.SetCompiled(true);
  if (code) uses_.ReportFlags(formula_);
  uses_.ReportTimeAndAlerts(formula_);
  formula_.SetCode(std::move(code));
  formula_.SetValueType(result.type);
  formula_.SetValueSize(result.size);
  uses_.ReportLists(formula_);
}

void FLCompilation::CheckFormulaReference(FLHostFormula& used, const FLParseNode& node) {
  if (IsBeingCompiled(used)) Fail(FLCompileError::kCircularReference, node);
  if (used.IsCompiled()) {
    if (LeadsBack(used)) Fail(FLCompileError::kCircularReference, node);
    return;
  }
  // A chain of formulas nests their compiles on the stack, so it ends before the stack does, as a text's
  // nesting does, and fails from end to end.
  if (!HasStackRoom(kFormulaStackReserve)) {
    root_.nested_too_deeply_ = true;
    root_.limits_.stack = true;
    FailForLackOfStack(node.span);
  }
  // The other errors of a used formula are its own to report.
  const CSErrorCode error = CompileUsedFormula(used);
  if (error == FLCompileError::kCircularReference || error == CSErrorCode::kOutOfMemory) Fail(error, node);
  if (root_.nested_too_deeply_) FailForLackOfStack(node.span);
  if (Failed(error) && used.IsCustomFunction()) Fail(FLCompileError::kCustomFunctionInvalid, node);
}

CSErrorCode FLCompilation::CompileUsedFormula(FLHostFormula& used) {
  if (chain_length_ > kMaxChainLength) {
    root_.limits_.chain = true;
    return FLCompileError::kCircularReference;
  }
  if (const auto known = root_.failures_.find(&used); known != root_.failures_.end()) return known->second;

  // On the heap, because a chain of formulas nests this call.
  const CSErrorCode error = std::make_unique<FLCompilation>(environment_, used, this)->Compile();
  if (Failed(error)) {
    root_.failures_.emplace(&used, error);
  } else {
    searched_.insert(&used);
  }
  return error;
}

bool FLCompilation::IsBeingCompiled(const FLHostFormula& formula) const {
  return &formula == &root_.formula_ || root_.being_compiled_.contains(&formula);
}

// Whether the references of compiled formulas lead from `compiled` to a formula that is being compiled. A
// formula settles once all that it reaches is compiled, and its references are no longer followed.
bool FLCompilation::LeadsBack(const FLHostFormula& compiled) {
  struct Step {
    const FLHostFormula* formula;
    uint32_t next_reference = 0;
    bool settles = true;
  };
  if (root_.settled_.contains(&compiled) || !searched_.insert(&compiled).second) return false;
  std::vector<Step> path = {{&compiled}};
  while (!path.empty()) {
    Step& step = path.back();
    if (step.next_reference < step.formula->GetReferencedFieldCount()) {
      const FLHostFormula* used = AsFormula(step.formula->GetReferencedField(step.next_reference++));
      if (!used || root_.settled_.contains(used)) continue;
      // One met before is on the path, or was searched without settling.
      const bool is_new = searched_.insert(used).second;
      if (is_new && used->IsCompiled()) {
        path.push_back({used});
        continue;
      }
      if (is_new && IsBeingCompiled(*used)) return true;
      step.settles = false;
      continue;
    }
    const Step done = step;
    path.pop_back();
    if (done.settles) {
      root_.settled_.insert(done.formula);
    } else if (!path.empty()) {
      path.back().settles = false;
    }
  }
  return false;
}

}  // namespace dictdriver
