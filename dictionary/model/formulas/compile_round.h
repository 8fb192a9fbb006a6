#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
class CompileRound {
 public:
  explicit CompileRound(FLCompilerFront& compiler) : compiler_(compiler) {}
  CompileRound(const CompileRound&) = delete;
  CompileRound& operator=(const CompileRound&) = delete;

  // The two kinds of request. An exception unloads the tables that it has left unchecked.
  CSErrorCode Compile(DictionaryFormulaField& formula);
  bool CompileFormulasOf(DictionaryTable& table);

  // What the compiler's questions bring up. NoteLoadedTable is false for a table that has failed already.
  bool NoteLoadedTable(DictionaryTable& table);
  void NoteReference(DictionaryFormulaField& column);

 private:
  template <typename Request>
  auto Serve(Request request);
  CSErrorCode CompileOnce(DictionaryFormulaField& formula);
  bool Compiles(DictionaryFormulaField& formula);
  std::unordered_set<const DictionaryFormulaField*> TriedByTheLatestCompile() const;
  void MarkStaleOnce(DictionaryFormulaField& formula);
  bool CheckLoadedTables();

  FLCompilerFront& compiler_;
  std::unordered_set<const DictionaryFormulaField*> met_formulas_;
  std::vector<DictionaryFormulaField*> references_;  // all those that the latest compile has led to
  // How often the compiler had discarded the code of each of them when the latest compile first met it.
  std::unordered_map<const DictionaryFormulaField*, uint64_t> discards_when_met_;
  CompileFailures failures_;
  std::vector<DictionaryTable*> unchecked_tables_;
  std::unordered_set<const DictionaryTable*> failed_tables_;  // in the current request
};

}  // namespace dictdriver
