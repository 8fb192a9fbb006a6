#include "dictionary/model/formulas/compile_round.h"

#include <algorithm>

#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/table.h"
#include "formula/compiler/compilation.h"
#include "formula/compiler/compiler_front.h"
#include "formula/compiler/parser/parser.h"
#include "formula/core/compile_error.h"
#include "formula/core/limits.h"
#include "platform/thread_stack.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

// A compile that another one needs starts with kFormulaStackReserve left at least, which a text nested
// deeply may use up, and a failure for that looks like any other. So a compile is taken to have had room
// enough only where it began with room for the deepest text under the deepest chain it could have nested,
// at up to 1 KiB for each level of a text (the parser takes 200 to 400 bytes) and 2 KiB for each formula
// (a nested compile takes 400 to 550).
constexpr size_t kRoomForAnyText =
    kFormulaStackReserve + size_t{FLParser::kMaxNesting} * (size_t{1} << 10) * platform::kStackFrameScale;
constexpr size_t kRoomForEachFormula = (size_t{2} << 10) * platform::kStackFrameScale;

bool IsCompiled(const DictionaryFormulaField* formula) { return formula->GetFormulaHost().IsCompiled(); }

// Whether a compile that began with `room` left on the stack had room for every text under a chain of
// `nested` formulas.
bool HadRoom(size_t room, size_t nested) {
  return room / kRoomForEachFormula > nested + kRoomForAnyText / kRoomForEachFormula;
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
  try {
    return request();
  } catch (...) {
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
  discards_when_met_.emplace(&column, column.GetFormulaHost().GetDiscardCount());
}

// The compiler sees to a formula that is not marked as compiled as soon as another one refers to it. The old
// code stays until then, since a rowset may be using it.
void CompileRound::MarkStaleOnce(DictionaryFormulaField& formula) {
  if (met_formulas_.insert(&formula).second) formula.GetFormulaHost().SetCompiled(false);
}

CSErrorCode CompileRound::CompileOnce(DictionaryFormulaField& formula, bool for_table) {
  if (const CSErrorCode failed = failures_.Repeat(formula, for_table); Failed(failed)) return failed;
  MarkStaleOnce(formula);
  if (IsCompiled(&formula)) return CSErrorCode::kOk;

  references_.clear();
  discards_when_met_.clear();
  const size_t room = platform::StackRoom();
  CSErrorCode code = compiler_.Compile(formula.GetFormulaHost());
  // A text of its own fails for lack of stack only where the compile began without room for any text.
  bool settled = code != CSErrorCode::kOutOfMemory && HadRoom(room, 0);
  if (!std::ranges::all_of(references_, IsCompiled)) {
    // A limit shows at the formula that the compile began with: a chain too long counts as circular, and one
    // too deep for the stack fails as a text nested too deeply does.
    const bool too_long =
        code == FLCompileError::kCircularReference && references_.size() >= FLCompilation::kMaxChainLength;
    const bool within_limits = code != CSErrorCode::kOutOfMemory && code != FLCompileError::kSyntaxError &&
                               !too_long && HadRoom(room, references_.size());
    if (within_limits) failures_.NoteWithin(references_, TriedByTheLatestCompile());
    // A compile that begins with the formula nests its chain the least deep that any can, so a chain too long
    // for it fails the formula in every round; but not the formulas along it.
    settled = within_limits || (too_long && HadRoom(room, references_.size()));
    // The compiler lets a formula pass that refers to a faulty one, which would make it null in every row.
    for (DictionaryFormulaField* column : references_) column->GetFormulaHost().SetCompiled(false);
    formula.GetFormulaHost().DiscardWithReferences();
    if (!Failed(code)) code = SetError(FLCompileError::kUnknownObject);
  }
  // A table that has failed in this request is tried again in the next, where its names may be found.
  if (Failed(code) && code != CSErrorCode::kOutOfMemory)
    failures_.Note(formula, code, failed_tables_.empty());
  if (Failed(code) && !settled) unsettled_ = true;
  return code;
}

// The compiler discards a formula's code as it begins to compile it.
std::unordered_set<const DictionaryFormulaField*> CompileRound::TriedByTheLatestCompile() const {
  std::unordered_set<const DictionaryFormulaField*> tried;
  for (const auto& [formula, discards] : discards_when_met_) {
    if (formula->GetFormulaHost().GetDiscardCount() > discards) tried.insert(formula);
  }
  return tried;
}

// The first table to fail in a request names its failure; one that fails after it from what the round
// remembers leaves that as it is.
bool CompileRound::Compiles(DictionaryFormulaField& formula) {
  if (!failed_tables_.empty() && failures_.Contains(formula)) return false;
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
