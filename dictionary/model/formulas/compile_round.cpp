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

// The compiler lets a formula pass that refers to a faulty one; its failure is that of the first such one
// that the compile tried.
CSErrorCode FailForFaultyReference(std::span<DictionaryFormulaField* const> references,
                                   const std::unordered_set<const DictionaryFormulaField*>& tried) {
  for (const DictionaryFormulaField* column : references) {
    if (!IsCompiled(column) && tried.contains(column)) {
      SetThreadError(
          MakeErrorInfo(FLCompileError::kUnknownObject, column->GetFormulaHost().GetErrorAtDiscard()));
      return FLCompileError::kUnknownObject;
    }
  }
  return SetError(FLCompileError::kUnknownObject);
}

}  // namespace

CompileRound::~CompileRound() {
  if (unsettled_) failures_.Clear();
}

// A table that failed in an earlier request is tried again, as a round of its own would, but what failed in
// it is not compiled again. After an exception nothing that the round has compiled is taken for settled: the
// tables that it unloads may have been behind it.
template <typename Request>
auto CompileRound::Serve(Request request) {
  failed_tables_.clear();
  shapes_before_.clear();
  failed_last_.clear();
  try {
    auto answer = request();
    RestoreShapesOfFailed();
    return answer;
  } catch (...) {
    RestoreShapesOfFailed();
    for (DictionaryTable* table : unchecked_tables_) table->UnloadFields();
    unchecked_tables_.clear();
    met_formulas_.clear();
    failures_.Clear();
    throw;
  }
}

CSErrorCode CompileRound::Compile(DictionaryFormulaField& formula) {
  return Serve([&] {
    CSErrorCode code = CompileOnce(formula);
    CSErrorInfoPtr error = GetThreadError();
    while (!CheckLoadedTables()) {
      if (Failed(code)) continue;
      code = CompileOnce(formula);
      error = GetThreadError();
    }
    // What the tables that it loaded found after it is theirs.
    if (Failed(code)) SetThreadError(error);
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
  if (failed_tables_.contains(&table)) {
    refused_table_ = true;
    return false;
  }
  unchecked_tables_.push_back(&table);
  return true;
}

void CompileRound::NoteReference(DictionaryFormulaField& column) {
  MarkStaleOnce(column);
  references_.push_back(&column);
  const DictionaryFormulaHost& host = column.GetFormulaHost();
  const Shape shape{host.GetValueType(), host.GetValueSize()};
  when_met_.emplace(&column, WhenMet{host.GetDiscardCount(), shape});
  shapes_before_.emplace(&column, shape);
}

// The compiler sees to a formula that is not marked as compiled as soon as another one refers to it. The old
// code stays until then, since a rowset may be using it.
void CompileRound::MarkStaleOnce(DictionaryFormulaField& formula) {
  if (met_formulas_.insert(&formula).second) formula.GetFormulaHost().SetCompiled(false);
}

CSErrorCode CompileRound::CompileOnce(DictionaryFormulaField& formula, bool for_table) {
  const auto chain_holds = [&](std::span<const DictionaryFormulaField* const> chain) {
    return failed_tables_.empty() && std::ranges::none_of(chain, [&](const DictionaryFormulaField* along) {
             return met_formulas_.contains(along) && IsCompiled(along);
           });
  };
  if (const CSErrorCode failed = failures_.Repeat(formula, for_table, chain_holds); Failed(failed))
    return failed;
  MarkStaleOnce(formula);
  if (IsCompiled(&formula)) return CSErrorCode::kOk;

  references_.clear();
  when_met_.clear();
  refused_table_ = false;
  const Shape shape{formula.GetFormulaHost().GetValueType(), formula.GetFormulaHost().GetValueSize()};
  shapes_before_.emplace(&formula, shape);
  FLCompileLimits met;
  CSErrorCode code = compiler_.Compile(formula.GetFormulaHost(), &met);
  // What the compile found depends on the thread where it stopped at the stack, and on the state of the
  // round where it stopped at the length of a chain.
  const bool within_limits = code != CSErrorCode::kOutOfMemory && !met.stack && !met.chain;
  // A name in a table that has failed in the request is not found there, but may be in the next.
  const bool settles_within = within_limits && !refused_table_;
  const bool references_compiled = std::ranges::all_of(references_, IsCompiled);
  NoteOutcomesWithin(references_compiled);
  if (!references_compiled) {
    if (settles_within || !Failed(code)) {
      const std::unordered_set<const DictionaryFormulaField*> tried = TriedByTheLatestCompile();
      if (settles_within) failures_.NoteWithin(references_, tried);
      if (!Failed(code)) code = FailForFaultyReference(references_, tried);
    }
    // Null in every row otherwise.
    for (DictionaryFormulaField* column : references_) column->GetFormulaHost().SetCompiled(false);
    formula.GetFormulaHost().DiscardWithReferences();
  }
  if (!Failed(code)) {
    failed_last_.erase(&formula);
    return code;
  }
  failed_last_.insert(&formula);
  RestoreShapes(formula, shape);
  // A table that has failed in this request is tried again in the next, where its names may be found. A
  // failure at the stack stands for the rest of the round, which then lets go of all that it found.
  if (code != CSErrorCode::kOutOfMemory) {
    failures_.Note(formula, code, !refused_table_,
                   met.chain ? std::span<DictionaryFormulaField* const>(references_)
                             : std::span<DictionaryFormulaField* const>());
  }
  if (code == CSErrorCode::kOutOfMemory || met.stack) unsettled_ = true;
  return code;
}

std::unordered_set<const DictionaryFormulaField*> CompileRound::TriedByTheLatestCompile() const {
  std::unordered_set<const DictionaryFormulaField*> tried;
  for (const auto& [formula, met] : when_met_) {
    if (met.WasTried(*formula)) tried.insert(formula);
  }
  return tried;
}

// A compile that fails leaves the types as they were, of the formula and of all that it led to and left
// uncompiled, whatever it found of them on its way: a formula that uses a failed one goes on with the type
// that it had, and that must not depend on whether the memory spared a compile.
void CompileRound::RestoreShapes(DictionaryFormulaField& formula, Shape shape) {
  for (const auto& [reached, met] : when_met_) {
    if (!IsCompiled(reached)) met.shape.SetOn(*reached);
  }
  shape.SetOn(formula);
}

// Of the formulas that the latest compile tried on its way: one that compiled has the type it found, unless
// the compile leaves them all uncompiled, when it is as if they had not been tried.
void CompileRound::NoteOutcomesWithin(bool references_compiled) {
  for (const auto& [reached, met] : when_met_) {
    if (!met.WasTried(*reached)) continue;
    if (!IsCompiled(reached)) {
      failed_last_.insert(reached);
    } else if (references_compiled) {
      failed_last_.erase(reached);
    }
  }
}

// The same holds for a whole request. A formula may compile in it while a table is loaded that fails later
// in the request, and then fail; the compile that loaded the table may be one that the memory spares. So a
// formula whose latest compile in the request failed has the type that it had before the request.
void CompileRound::RestoreShapesOfFailed() noexcept {
  for (DictionaryFormulaField* formula : failed_last_) {
    if (const auto before = shapes_before_.find(formula); before != shapes_before_.end()) {
      before->second.SetOn(*formula);
    }
  }
  failed_last_.clear();
  shapes_before_.clear();
}

// The compiler discards a formula's code as it begins to compile it.
bool CompileRound::WhenMet::WasTried(const DictionaryFormulaField& formula) const {
  return formula.GetFormulaHost().GetDiscardCount() > discards;
}

void CompileRound::Shape::SetOn(DictionaryFormulaField& formula) const noexcept {
  formula.GetFormulaHost().SetValueType(type);
  formula.GetFormulaHost().SetValueSize(size);
}

bool CompileRound::Compiles(DictionaryFormulaField& formula) {
  return !Failed(CompileOnce(formula, /*for_table=*/true));
}

// False when a table has failed. Whatever was compiled while its fields were there must then be compiled
// again.
bool CompileRound::CheckLoadedTables() {
  const auto compiles = [&](DictionaryFormulaField* column) { return Compiles(*column); };
  const size_t earlier_failures = failed_tables_.size();
  size_t next = 0;
  while (next < unchecked_tables_.size()) {  // compiling may add to the list
    DictionaryTable* table = unchecked_tables_[next++];
    const std::vector<DictionaryFormulaField*> columns = table->CollectBoundColumns();
    const auto failed = std::ranges::find_if_not(columns, compiles);
    if (failed == columns.end()) continue;
    table->NoteFailure(*failed, GetThreadError());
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
