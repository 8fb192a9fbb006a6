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
#include "formula/core/limits.h"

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
      uses_(formula.GetFormulaUsage()) {}

CSErrorCode FLCompilation::Compile() {
  const CSErrorCode error = RecordFailure(&formula_, [this] { CompileFormula(); });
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
    Fail(FLCompileError::kSyntaxError, node);
  }
  // The other errors of a used formula are its own to report.
  const CSErrorCode error = CompileUsedFormula(used);
  if (error == FLCompileError::kCircularReference || error == CSErrorCode::kOutOfMemory) Fail(error, node);
  if (root_.nested_too_deeply_) Fail(FLCompileError::kSyntaxError, node);
  if (Failed(error) && used.IsCustomFunction()) Fail(FLCompileError::kCustomFunctionInvalid, node);
}

CSErrorCode FLCompilation::CompileUsedFormula(FLHostFormula& used) {
  if (chain_length_ > kMaxChainLength) return FLCompileError::kCircularReference;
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
  const FLCompilation* compilation = this;
  while (compilation && &compilation->formula_ != &formula) compilation = compilation->parent_;
  return compilation != nullptr;
}

bool FLCompilation::LeadsBack(const FLHostFormula& compiled) {
  std::vector<const FLHostFormula*> pending = {&compiled};
  while (!pending.empty()) {
    const FLHostFormula& formula = *pending.back();
    pending.pop_back();
    if (!searched_.insert(&formula).second) continue;
    if (!formula.IsCompiled()) {
      if (IsBeingCompiled(formula)) return true;
      continue;
    }
    for (uint32_t index = 0; index < formula.GetReferencedFieldCount(); ++index) {
      if (const FLHostFormula* used = AsFormula(formula.GetReferencedField(index))) pending.push_back(used);
    }
  }
  return false;
}

}  // namespace dictdriver
