#include "dictionary/model/formulas/compile_failures.h"

#include <atomic>
#include <vector>

#include "dictionary/model/formulas/formula_host.h"
#include "formula/core/compile_error.h"

namespace dictdriver {
namespace {

std::atomic<bool> forgets_failures = false;

}  // namespace

CompileFailuresOffScope::CompileFailuresOffScope() : outer_(forgets_failures.exchange(true)) {}

CompileFailuresOffScope::~CompileFailuresOffScope() { forgets_failures = outer_; }

bool CompileFailures::IsOn() { return !forgets_failures; }

bool CompileFailures::Contains(const DictionaryFormulaField& formula) const {
  return own_.contains(&formula) || within_.contains(&formula);
}

CSErrorCode CompileFailures::Repeat(const DictionaryFormulaField& formula, bool for_table,
                                    const ChainHolds& holds) const {
  if (const auto own = own_.find(&formula); own != own_.end()) {
    if (!own->second.chain.empty() && !holds(own->second.chain)) return CSErrorCode::kOk;
    SetThreadError(own->second.error);
    return own->second.code;
  }
  const auto within = within_.find(&formula);
  if (!for_table || within == within_.end()) return CSErrorCode::kOk;
  SetThreadError(within->second);
  return within->second ? static_cast<CSErrorCode>(within->second->code()) : FLCompileError::kUnknownObject;
}

void CompileFailures::Note(const DictionaryFormulaField& formula, CSErrorCode code, bool repeatable,
                           std::span<DictionaryFormulaField* const> chain) {
  if (!IsOn()) return;
  if (repeatable) {
    own_.insert_or_assign(&formula, Failure{code, GetThreadError(), {chain.begin(), chain.end()}});
  } else if (chain.empty()) {
    within_.emplace(&formula, GetThreadError());
  }
}

// A compiled formula tried each formula that it names; so a formula that is not compiled, and that a compiled
// one leads to, has been tried and has failed.
void CompileFailures::NoteWithin(std::span<DictionaryFormulaField* const> reached,
                                 const std::unordered_set<const DictionaryFormulaField*>& tried) {
  if (!IsOn()) return;
  std::unordered_map<const DictionaryField*, std::vector<const DictionaryFormulaField*>> named_by;
  std::unordered_map<const DictionaryFormulaField*, CSErrorInfoPtr> failed;
  std::vector<const DictionaryFormulaField*> unfollowed;
  for (const DictionaryFormulaField* formula : reached) {
    const DictionaryFormulaHost& host = formula->GetFormulaHost();
    if (host.IsCompiled()) {
      for (const DictionaryField* named : host.GetReferencedFields()) named_by[named].push_back(formula);
    } else if (tried.contains(formula) && failed.emplace(formula, host.GetErrorAtDiscard()).second) {
      unfollowed.push_back(formula);
    }
  }
  // From each failure back to the compiled formulas that lead to it.
  while (!unfollowed.empty()) {
    const DictionaryFormulaField* failure = unfollowed.back();
    unfollowed.pop_back();
    const auto users = named_by.find(failure);
    if (users == named_by.end()) continue;
    // A compile of its own would pass the compiler and fail for the formula that it uses.
    const CSErrorInfoPtr cause = failed.at(failure);
    for (const DictionaryFormulaField* user : users->second) {
      if (failed.emplace(user, MakeErrorInfo(FLCompileError::kUnknownObject, cause)).second)
        unfollowed.push_back(user);
    }
  }
  within_.merge(failed);
}

void CompileFailures::Clear() noexcept {
  own_.clear();
  within_.clear();
}

}  // namespace dictdriver
