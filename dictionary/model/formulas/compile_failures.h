#pragma once

#include <functional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tolib/error_chain.h"

namespace dictdriver {

class DictionaryFormulaField;

// The formulas that have failed in one compile round, so that none of them is compiled again in it. Within a
// round a failure stands: the round only ever takes fields away, and a name that is no longer found fails a
// formula as well. A round answers what it would without this memory, which the tests and the fuzzer check
// by turning it off.
class CompileFailures {
 public:
  // Whether a chain too long still fails as it did: it nests less deep once a formula along it has been
  // compiled in the round, and a table that has failed in the request cuts it short.
  using ChainHolds = std::function<bool(std::span<const DictionaryFormulaField* const> chain)>;

  // Answers the failure of the formula's own compile again, with the thread's error that it left; kOk when
  // it has not failed one, or where it failed for a chain too long that no longer `holds`. `for_table`
  // answers a failure within another's compile too, with the error that a compile of its own would leave:
  // enough to fail a table and name why, but a compile of its own may answer another code, as where a cycle
  // was entered elsewhere.
  CSErrorCode Repeat(const DictionaryFormulaField& formula, bool for_table, const ChainHolds& holds) const;

  // A compile of `formula` itself that answered `code`; the thread's error is the one that it left. One that
  // is not `repeatable`, since a later compile may find what this one did not, is not kept. A compile that
  // ran into the limit of a chain passes `chain`, all that it led to, and is answered again only while that
  // holds.
  void Note(const DictionaryFormulaField& formula, CSErrorCode code, bool repeatable,
            std::span<DictionaryFormulaField* const> chain = {});
  // What a compile that failed at some of the formulas it led to shows of those that it `reached`: a formula
  // that the compiler `tried` fails wherever it is compiled, and so does one that leads to such a one. Only
  // for a compile that ran into no limit of stack, memory or chain, where nothing depends on how deep it was.
  void NoteWithin(std::span<DictionaryFormulaField* const> reached,
                  const std::unordered_set<const DictionaryFormulaField*>& tried);

  void Clear() noexcept;

 private:
  static bool IsOn();

  struct Failure {
    CSErrorCode code;
    CSErrorInfoPtr error;
    std::vector<const DictionaryFormulaField*> chain;  // empty unless the compile met the limit of a chain
  };

  std::unordered_map<const DictionaryFormulaField*, Failure> own_;
  // Failed within another's compile, with the error that a compile of their own leaves.
  std::unordered_map<const DictionaryFormulaField*, CSErrorInfoPtr> within_;
};

// While one lives, the rounds of the process remember no failure, and compile again whatever they meet that
// has failed. Scopes nest on one thread only.
class CompileFailuresOffScope {
 public:
  CompileFailuresOffScope();
  ~CompileFailuresOffScope();
  CompileFailuresOffScope(const CompileFailuresOffScope&) = delete;
  CompileFailuresOffScope& operator=(const CompileFailuresOffScope&) = delete;

 private:
  bool outer_;
};

}  // namespace dictdriver
