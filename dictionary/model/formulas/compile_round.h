#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictdriver/value_types.h"
#include "dictionary/model/formulas/compile_failures.h"
#include "tolib/error_code.h"

namespace dictdriver {

class DictionaryFormulaField;
class DictionaryTable;
class FLCompilerFront;

// One request to compile, and all that it sets off; or several requests that a caller makes as one.
//
// A name in braces may load a table, which counts as loaded only if its own formulas compile. That cannot be
// settled in the middle of a compile, since the table may hold the very formula that is being compiled. So
// the round only notes such tables while the compiler runs, and checks them afterwards.
//
// Every formula that the round meets is compiled anew, but only once: what fails, fails for the rest of the
// round without being compiled again, also where it failed within another formula's compile. Apart from
// that, each request answers as it would in a round of its own.
//
// What fails is kept in `failures`, which the rounds of one dictionary share, so that a later round need not
// find it again either. The compiler tells which limits a compile ran into. A failure at a chain too long is
// kept for as long as the chain stays as it was, and one that met a table which had failed in the request
// is not kept. A round that has met a failure which another round might not meet (a limit of stack
// or memory, a table that could not be read) lets go of all of it as it ends. A formula whose latest compile
// in a request failed has the type that it had before the request, whatever the compiles that the memory
// spared would have found of it.
class CompileRound {
 public:
  CompileRound(FLCompilerFront& compiler, CompileFailures& failures)
      : compiler_(compiler), failures_(failures) {}
  ~CompileRound();
  CompileRound(const CompileRound&) = delete;
  CompileRound& operator=(const CompileRound&) = delete;

  // The two kinds of request. An exception unloads the tables that it has left unchecked.
  CSErrorCode Compile(DictionaryFormulaField& formula);
  bool CompileFormulasOf(DictionaryTable& table);

  // What the compiler's questions bring up. NoteLoadedTable is false for a table that has failed already.
  bool NoteLoadedTable(DictionaryTable& table);
  void NoteReference(DictionaryFormulaField& column);
  // A table has failed for a reason of its own rather than its formulas'.
  void NoteUnsettledFailure() noexcept { unsettled_ = true; }

 private:
  template <typename Request>
  auto Serve(Request request);
  CSErrorCode CompileOnce(DictionaryFormulaField& formula, bool for_table = false);
  bool Compiles(DictionaryFormulaField& formula);
  std::unordered_set<const DictionaryFormulaField*> TriedByTheLatestCompile() const;
  struct Shape {  // a formula's value type and size
    DbValueType type;
    uint32_t size;
    void SetOn(DictionaryFormulaField& formula) const noexcept;
  };
  void RestoreShapes(DictionaryFormulaField& formula, Shape shape);
  void NoteOutcomesWithin(bool references_compiled);
  void RestoreShapesOfFailed() noexcept;
  void MarkStaleOnce(DictionaryFormulaField& formula);
  bool CheckLoadedTables();

  FLCompilerFront& compiler_;
  std::unordered_set<const DictionaryFormulaField*> met_formulas_;
  std::vector<DictionaryFormulaField*> references_;  // all those that the latest compile has led to
  // Of each of them as the latest compile first met it: how often the compiler had discarded its code, and
  // the type that it had.
  struct WhenMet {
    uint64_t discards;
    Shape shape;
    bool WasTried(const DictionaryFormulaField& formula) const;  // by the compile that met it
  };
  std::unordered_map<DictionaryFormulaField*, WhenMet> when_met_;
  std::unordered_map<DictionaryFormulaField*, Shape> shapes_before_;  // of all that the request has met
  std::unordered_set<DictionaryFormulaField*> failed_last_;  // whose latest compile in the request failed
  CompileFailures& failures_;
  bool unsettled_ = false;  // whether a failure that the round has met could go another way in another round
  bool refused_table_ = false;  // whether the latest compile met a table that had failed in the request
  std::vector<DictionaryTable*> unchecked_tables_;
  std::unordered_set<const DictionaryTable*> failed_tables_;  // in the current request
};

}  // namespace dictdriver
