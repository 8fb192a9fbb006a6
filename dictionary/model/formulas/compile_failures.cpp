#include "dictionary/model/formulas/compile_failures.h"

#include <atomic>
#include <vector>

#include "dictionary/model/formulas/formula_host.h"

namespace dictdriver {
namespace {

std::atomic<bool> forgets_failures = false;

}  // namespace

CompileFailuresOffScope::CompileFailuresOffScope() : outer_(forgets_failures.exchange(true)) {}

CompileFailuresOffScope::~CompileFailuresOffScope() { forgets_failures = outer_; }

bool CompileFailures::IsOn() { return !forgets_failures; }

CSErrorCode CompileFailures::Repeat(const DictionaryFormulaField& formula) const {
  const auto found = own_.find(&formula);
  if (found == own_.end()) return CSErrorCode::kOk;
  SetThreadError(found->second.error);
  return found->second.code;
}

bool CompileFailures::Contains(const DictionaryFormulaField& formula) const {
  return own_.contains(&formula) || within_.contains(&formula);
}

void CompileFailures::Note(const DictionaryFormulaField& formula, CSErrorCode code) {
  if (IsOn()) own_.insert_or_assign(&formula, Failure{code, GetThreadError()});
}

// A compiled formula tried each formula that it names; so a formula that is not compiled, and that a compiled
// one leads to, has been tried and has failed.
void CompileFailures::NoteWithin(std::span<DictionaryFormulaField* const> reached,
                                 const std::unordered_set<const DictionaryFormulaField*>& tried) {
  if (!IsOn()) return;
  std::unordered_map<const DictionaryField*, std::vector<const DictionaryFormulaField*>> named_by;
  std::unordered_set<const DictionaryFormulaField*> failed;
  std::vector<const DictionaryFormulaField*> unfollowed;
  for (const DictionaryFormulaField* formula : reached) {
    const DictionaryFormulaHost& host = formula->GetFormulaHost();
    if (host.IsCompiled()) {
      for (const DictionaryField* named : host.GetReferencedFields()) named_by[named].push_back(formula);
    } else if (tried.contains(formula) && failed.insert(formula).second) {
      unfollowed.push_back(formula);
    }
  }
  // From each failure back to the compiled formulas that lead to it.
  while (!unfollowed.empty()) {
    const auto users = named_by.find(unfollowed.back());
    unfollowed.pop_back();
    if (users == named_by.end()) continue;
    for (const DictionaryFormulaField* user : users->second) {
      if (failed.insert(user).second) unfollowed.push_back(user);
    }
  }
  within_.merge(failed);
}

void CompileFailures::Clear() noexcept {
  own_.clear();
  within_.clear();
}

}  // namespace dictdriver
