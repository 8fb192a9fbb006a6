#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tolib/error_code.h"

namespace dictdriver {

class DictionaryFormulaField;
class DictionaryTable;
class FLCompilerFront;

// One request to compile, and all that it sets off.
//
// A name in braces may load a table, which counts as loaded only if its own formulas compile; or it may mean
// another formula, whose type is known only once that is compiled. Neither can be settled in the middle of a
// compile: the table may hold the very formula that is being compiled, and a file could make the chain as
// long as it likes. So the round only notes them while the compiler runs, and sees to them afterwards.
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
  void NoteReference(DictionaryFormulaField& column) { references_.push_back(&column); }

 private:
  CSErrorCode CompileOnce(DictionaryFormulaField& formula, size_t depth);
  CSErrorCode CompileAfterReferences(DictionaryFormulaField& formula, size_t depth);
  bool CheckLoadedTables();

  FLCompilerFront& compiler_;
  std::vector<DictionaryFormulaField*> references_;  // of the formula that the compiler has in hand
  std::unordered_map<const DictionaryFormulaField*, CSErrorCode> outcomes_;
  std::vector<DictionaryTable*> unchecked_tables_;
  std::unordered_set<const DictionaryTable*> failed_tables_;
};

}  // namespace dictdriver
