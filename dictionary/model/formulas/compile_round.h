#pragma once

#include <unordered_set>
#include <vector>

#include "tolib/error_code.h"

namespace dictdriver {

class DictionaryFormulaField;
class DictionaryTable;
class FLCompilerFront;

// One request to compile, and all that it sets off.
//
// A name in braces may load a table, which counts as loaded only if its own formulas compile. That cannot be
// settled in the middle of a compile, since the table may hold the very formula that is being compiled. So
// the round only notes such tables while the compiler runs, and checks them afterwards.
//
// Every formula that the round meets is compiled anew, but only once.
class CompileRound {
 public:
  explicit CompileRound(FLCompilerFront& compiler) : compiler_(compiler) {}
  CompileRound(const CompileRound&) = delete;
  CompileRound& operator=(const CompileRound&) = delete;
  // Unloads the tables that an exception has left unchecked.
  ~CompileRound();

  // The two kinds of request. A round serves one.
  CSErrorCode Compile(DictionaryFormulaField& formula);
  bool CompileFormulasOf(DictionaryTable& table);

  // What the compiler's questions bring up. NoteLoadedTable is false for a table that has failed already.
  bool NoteLoadedTable(DictionaryTable& table);
  void NoteReference(DictionaryFormulaField& column);

 private:
  CSErrorCode CompileOnce(DictionaryFormulaField& formula);
  void MarkStaleOnce(DictionaryFormulaField& formula);
  bool CheckLoadedTables();

  FLCompilerFront& compiler_;
  std::unordered_set<const DictionaryFormulaField*> met_formulas_;
  std::vector<DictionaryFormulaField*> references_;  // all those that the latest compile has led to
  std::vector<DictionaryTable*> unchecked_tables_;
  std::unordered_set<const DictionaryTable*> failed_tables_;
};

}  // namespace dictdriver
