// How compiler and runtime put an error on the calling thread's chain.
#pragma once

#include <cstdint>

#include "tolib/error_chain.h"

namespace dictdriver {

class FLHostFormula;

// An error that also tells where it lies, so that a host can select the offending text.
class FLFormulaErrorInfo final : public CSErrorInfo {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"FLFormulaErrorInfo", &CSErrorInfo::kRuntimeClass};

  FLFormulaErrorInfo(CSErrorCode code, const FLHostFormula* formula, uint32_t start, uint32_t end,
                     CSErrorInfoPtr next, TextView text, bool for_lack_of_stack = false);

  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  // Null when `entry` is null or a plain error.
  static const FLFormulaErrorInfo* From(const CSErrorInfo* entry);

  // Whether `entry` is an error in a custom function. Its formula must still exist.
  static bool IsFormulaError(const CSErrorInfo* entry);

  // An identity only: the entry may outlive the formula.
  const FLHostFormula* formula() const { return formula_; }
  // Offsets into the formula's text, the end exclusive; both 0 when the place is not known.
  uint32_t start() const { return start_; }
  uint32_t end() const { return end_; }
  // Whether the compile stopped because the thread's stack ran short, rather than at a fault of the text.
  bool for_lack_of_stack() const { return for_lack_of_stack_; }

 private:
  const FLHostFormula* formula_;
  uint32_t start_;
  uint32_t end_;
  bool for_lack_of_stack_;
};

// Null for kOk. When memory runs out: `older`, or failing that the shared out-of-memory entry.
CSErrorInfoPtr CreateFormulaError(CSErrorCode code, const FLHostFormula* formula, uint32_t start,
                                  uint32_t end, CSErrorInfoPtr older, TextView text = {},
                                  bool for_lack_of_stack = false) noexcept;

// Records the error on top of its cause as the thread's current error, and answers `code`. Without a cause a
// fresh chain begins.
CSErrorCode MakeFormulaError(CSErrorCode code, const FLHostFormula* formula, uint32_t start, uint32_t end,
                             CSErrorCode cause = CSErrorCode::kOk, TextView text = {}) noexcept;
CSErrorCode MakeFormulaError(CSErrorCode code, const FLHostFormula* formula, uint32_t start, uint32_t end,
                             CSErrorInfoPtr cause, TextView text = {}) noexcept;

// The newest error of that formula in the chain, or null.
const FLFormulaErrorInfo* FindFormulaError(const CSErrorInfoPtr& chain, const FLHostFormula* formula);

}  // namespace dictdriver
