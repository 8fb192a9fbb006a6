#include "dictionary/model/formulas/compile_failures.h"

#include <atomic>
#include <vector>

#include "dictionary/model/formulas/formula_host.h"
#include "formula/core/compile_error.h"
#include "formula/core/formula_error.h"

namespace dictdriver {
namespace {

std::atomic<bool> forgets_failures = false;

// What a compile of `user` leaves where a formula that it uses fails with `cause`: the compiler fails it with
// a cycle or a lack of memory in the used one, and lets it pass otherwise, which then fails for the used one.
CSErrorInfoPtr ErrorOfUser(const DictionaryFormulaField& user, const CSErrorInfoPtr& cause) {
  const CSErrorCode code = cause ? static_cast<CSErrorCode>(cause->code()) : CSErrorCode::kOk;
  if (code == FLCompileError::kCircularReference || code == CSErrorCode::kOutOfMemory)
    return CreateFormulaError(code, &user.GetFormulaHost(), 0, 0, cause);
  return MakeErrorInfo(FLCompileError::kUnknownObject, cause);
}

}  // namespace

CompileFailuresOffScope::CompileFailuresOffScope() : outer_(forgets_failures.exchange(true)) {}

CompileFailuresOffScope::~CompileFailuresOffScope() { forgets_failures = outer_; }

bool CompileFailures::IsOn() { return !forgets_failures; }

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
  if (repeatable)
    own_.insert_or_assign(&formula, Failure{code, GetThreadError(), {chain.begin(), chain.end()}});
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
    const CSErrorInfoPtr cause = failed.at(failure);
    for (const DictionaryFormulaField* user : users->second) {
      if (failed.emplace(user, ErrorOfUser(*user, cause)).second) unfollowed.push_back(user);
    }
  }
  within_.merge(failed);
}

void CompileFailures::Clear() noexcept {
  own_.clear();
  within_.clear();
}

}  // namespace dictdriver
