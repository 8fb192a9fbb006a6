#pragma once

#include <unordered_map>
#include <unordered_set>

#include "formula/compiler/compiler_front.h"
#include "formula/compiler/formula_uses.h"
#include "formula/compiler/parse_node.h"
#include "formula/core/host_environment.h"

namespace dictdriver {

// One compile of one formula: the pipeline, and the state that its stages share.
class FLCompilation {
 public:
  // So many formulas may wait for the compile of the next. A longer chain counts as circular.
  static constexpr size_t kMaxChainLength = 1000;

  // `parent` is the compile that needs this formula, if there is one.
  FLCompilation(FLHostEnvironment& environment, FLHostFormula& formula, FLCompilation* parent = nullptr);
  FLCompilation(const FLCompilation&) = delete;
  FLCompilation& operator=(const FLCompilation&) = delete;
  ~FLCompilation();

  // Call once. Answers the first error, which is recorded.
  CSErrorCode Compile();

  // Compiles a formula that this one uses at `node`, if nobody has, and fails if it leads back here.
  void CheckFormulaReference(FLHostFormula& used, const FLParseNode& node);

  FLHostEnvironment& environment() const { return environment_; }
  FLHostFormula& formula() const { return formula_; }
  FormulaUses& uses() { return uses_; }
  // Of the root: what this compile and those that it started ran into.
  const FLCompileLimits& limits() const { return root_.limits_; }

 private:
  void CompileFormula();
  void Finish(NodePtr tree);

  CSErrorCode CompileUsedFormula(FLHostFormula& used);
  bool IsBeingCompiled(const FLHostFormula& formula) const;
  bool LeadsBack(const FLHostFormula& compiled);

  FLHostEnvironment& environment_;
  FLHostFormula& formula_;
  FLCompilation* parent_;
  FLCompilation& root_;
  size_t chain_length_;
  FormulaUses uses_;

  // Without these two, formulas that each mention the next twice would take exponential time.
  std::unordered_set<const FLHostFormula*> searched_;               // known not to lead back
  std::unordered_map<const FLHostFormula*, CSErrorCode> failures_;  // only the root's is used
  bool nested_too_deeply_ = false;                                  // likewise
  FLCompileLimits limits_;                                          // likewise
  // Also the root's: the formulas of the compiles that it has started, and the compiled formulas from which
  // only compiled formulas can be reached, which lead back to none being compiled as long as that holds.
  // Without these, formulas that use each other would take quadratic time or worse.
  std::unordered_set<const FLHostFormula*> being_compiled_;
  std::unordered_set<const FLHostFormula*> settled_;
};

}  // namespace dictdriver
