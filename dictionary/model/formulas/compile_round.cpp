#include "dictionary/model/formulas/compile_round.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/table.h"
#include "formula/compiler/compiler_front.h"
#include "formula/core/compile_error.h"
#include "formula/core/limits.h"
#include "tolib/error_chain.h"

namespace dictdriver {

CompileRound::~CompileRound() {
  for (DictionaryTable* table : unchecked_tables_) table->UnloadFields();
}

CSErrorCode CompileRound::Compile(DictionaryFormulaField& formula) {
  CSErrorCode code = CompileOnce(formula, 0);
  while (!CheckLoadedTables()) {
    if (!Failed(code)) code = CompileOnce(formula, 0);
  }
  return code;
}

bool CompileRound::CompileFormulasOf(DictionaryTable& table) {
  NoteLoadedTable(table);
  bool settled = false;
  while (!settled) settled = CheckLoadedTables();
  return !failed_tables_.contains(&table);
}

bool CompileRound::NoteLoadedTable(DictionaryTable& table) {
  if (failed_tables_.contains(&table)) return false;
  unchecked_tables_.push_back(&table);
  return true;
}

CSErrorCode CompileRound::CompileOnce(DictionaryFormulaField& formula, size_t depth) {
  // Whoever meets the formula before its outcome is known has come round in a circle.
  const auto [known, is_new] = outcomes_.try_emplace(&formula, FLCompileError::kCircularReference);
  CSErrorCode& outcome = known->second;
  if (is_new) outcome = CompileAfterReferences(formula, depth);
  return outcome;
}

// The first compile finds out which formulas are referred to. If there are any, it has guessed their types,
// so only a second one counts.
CSErrorCode CompileRound::CompileAfterReferences(DictionaryFormulaField& formula, size_t depth) {
  DictionaryFormulaHost& host = formula.GetFormulaHost();
  references_.clear();
  const CSErrorCode first_outcome = compiler_.Compile(host);
  if (references_.empty()) return first_outcome;

  host.DiscardWithReferences();
  if (depth + 1 >= kMaxNestedRuns) return SetError(FLCompileError::kCircularReference);
  for (DictionaryFormulaField* column : std::exchange(references_, {})) {
    if (const CSErrorCode code = CompileOnce(*column, depth + 1); Failed(code)) return SetError(code);
  }
  return compiler_.Compile(host);
}

// False when a table has failed. Whatever was compiled while its fields were there must then be compiled
// again.
bool CompileRound::CheckLoadedTables() {
  const auto compiles = [&](DictionaryFormulaField* column) { return !Failed(CompileOnce(*column, 0)); };
  const size_t earlier_failures = failed_tables_.size();
  for (size_t next = 0; next < unchecked_tables_.size();
       ++next) {  // NOLINT(modernize-loop-convert): it grows
    DictionaryTable* table = unchecked_tables_[next];
    if (std::ranges::all_of(table->CollectBoundColumns(), compiles)) continue;
    failed_tables_.insert(table);
    table->UnloadFields();
  }
  if (failed_tables_.size() == earlier_failures) {
    unchecked_tables_.clear();
    return true;
  }
  std::erase_if(unchecked_tables_,
                [&](const DictionaryTable* table) { return failed_tables_.contains(table); });
  outcomes_.clear();
  return false;
}

}  // namespace dictdriver
