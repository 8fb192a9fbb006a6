/*
 * Builds error entries that carry a place in a formula, and searches chains for them.
 * MakeFormulaError wraps the cause in a new entry through CreateFormulaError and makes that the
 * thread's current error, so the newest entry comes first and next() leads back to the causes.
 * FindFormulaError walks that way.
 */
#include "formula/core/formula_error.h"

#include <new>
#include <utility>

#include "formula/core/host_formula.h"

namespace dictdriver {

FLFormulaErrorInfo::FLFormulaErrorInfo(CSErrorCode code, const FLHostFormula* formula, uint32_t start,
                                       uint32_t end, CSErrorInfoPtr next, TextView text,
                                       bool for_lack_of_stack)
    : CSErrorInfo(code, std::move(next), text),
      formula_(formula),
      start_(start),
      end_(end),
      for_lack_of_stack_(for_lack_of_stack) {}

const FLFormulaErrorInfo* FLFormulaErrorInfo::From(const CSErrorInfo* entry) {
  // The class test has to come first, since static_cast checks nothing itself.
  return entry && entry->IsKindOf(kRuntimeClass) ? static_cast<const FLFormulaErrorInfo*>(entry) : nullptr;
}

bool FLFormulaErrorInfo::IsFormulaError(const CSErrorInfo* entry) {
  const FLFormulaErrorInfo* error = From(entry);
  return error && error->formula_ && error->formula_->IsCustomFunction();
}

CSErrorInfoPtr CreateFormulaError(CSErrorCode code, const FLHostFormula* formula, uint32_t start,
                                  uint32_t end, CSErrorInfoPtr older, TextView text,
                                  bool for_lack_of_stack) noexcept {
  if (!Failed(code)) return nullptr;
  try {
    // The older chain is copied, not moved, because the handler below still needs it if the
    // allocation fails.
    return std::make_shared<FLFormulaErrorInfo>(code, formula, start, end, older, text, for_lack_of_stack);
  } catch (const std::bad_alloc&) {
    return older ? std::move(older) : OutOfMemoryError();
  }
}

CSErrorCode MakeFormulaError(CSErrorCode code, const FLHostFormula* formula, uint32_t start, uint32_t end,
                             CSErrorCode cause, TextView text) noexcept {
  return MakeFormulaError(code, formula, start, end, SetErrorCode(cause), text);
}

CSErrorCode MakeFormulaError(CSErrorCode code, const FLHostFormula* formula, uint32_t start, uint32_t end,
                             CSErrorInfoPtr cause, TextView text) noexcept {
  // For kOk the new entry is null, so the cause is dropped and null is handed on.
  SetThreadError(CreateFormulaError(code, formula, start, end, std::move(cause), text));
  return code;
}

const FLFormulaErrorInfo* FindFormulaError(const CSErrorInfoPtr& chain, const FLHostFormula* formula) {
  for (const CSErrorInfo* entry = chain.get(); entry; entry = entry->next().get()) {
    const FLFormulaErrorInfo* error = FLFormulaErrorInfo::From(entry);
    // Compares addresses without following them, so the search also works for entries whose
    // formula is gone.
    if (error && error->formula() == formula) return error;
  }
  return nullptr;
}

}  // namespace dictdriver
