#include "dictionary/model/formulas/compile_round.h"

#include <algorithm>

#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/table.h"
#include "formula/compiler/compiler_front.h"
#include "formula/core/compile_error.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

bool IsCompiled(const DictionaryFormulaField* formula) { return formula->GetFormulaHost().IsCompiled(); }

}  // namespace

// A table that failed in an earlier request is tried again, as a round of its own would. After an exception
// nothing that the round has compiled is taken for settled: the tables that it unloads may have been behind
// it.
template <typename Request>
auto CompileRound::Serve(Request request) {
  failed_tables_.clear();
  try {
    return request();
  } catch (...) {
    for (DictionaryTable* table : unchecked_tables_) table->UnloadFields();
    unchecked_tables_.clear();
    met_formulas_.clear();
    throw;
  }
}

CSErrorCode CompileRound::Compile(DictionaryFormulaField& formula) {
  return Serve([&] {
    CSErrorCode code = CompileOnce(formula);
    while (!CheckLoadedTables()) {
      if (!Failed(code)) code = CompileOnce(formula);
    }
    return code;
  });
}

bool CompileRound::CompileFormulasOf(DictionaryTable& table) {
  return Serve([&] {
    NoteLoadedTable(table);
    bool settled = false;
    while (!settled) settled = CheckLoadedTables();
    return !failed_tables_.contains(&table);
  });
}

bool CompileRound::NoteLoadedTable(DictionaryTable& table) {
  if (failed_tables_.contains(&table)) return false;
  unchecked_tables_.push_back(&table);
  return true;
}

void CompileRound::NoteReference(DictionaryFormulaField& column) {
  MarkStaleOnce(column);
  references_.push_back(&column);
}

// The compiler sees to a formula that is not marked as compiled as soon as another one refers to it. The old
// code stays until then, since a rowset may be using it.
void CompileRound::MarkStaleOnce(DictionaryFormulaField& formula) {
  if (met_formulas_.insert(&formula).second) formula.GetFormulaHost().SetCompiled(false);
}

CSErrorCode CompileRound::CompileOnce(DictionaryFormulaField& formula) {
  MarkStaleOnce(formula);
  if (IsCompiled(&formula)) return CSErrorCode::kOk;

  references_.clear();
  const CSErrorCode code = compiler_.Compile(formula.GetFormulaHost());
  if (std::ranges::all_of(references_, IsCompiled)) return code;

  // The compiler lets a formula pass that refers to a faulty one, which would make it null in every row.
  for (DictionaryFormulaField* column : references_) column->GetFormulaHost().SetCompiled(false);
  formula.GetFormulaHost().DiscardWithReferences();
  return Failed(code) ? code : SetError(FLCompileError::kUnknownObject);
}

// False when a table has failed. Whatever was compiled while its fields were there must then be compiled
// again.
bool CompileRound::CheckLoadedTables() {
  const auto compiles = [&](DictionaryFormulaField* column) { return !Failed(CompileOnce(*column)); };
  const size_t earlier_failures = failed_tables_.size();
  size_t next = 0;
  while (next < unchecked_tables_.size()) {  // compiling may add to the list
    DictionaryTable* table = unchecked_tables_[next++];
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
  met_formulas_.clear();
  return false;
}

}  // namespace dictdriver
