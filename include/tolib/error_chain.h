// Each thread has a chain of errors that reads from the newest failure to its root. A failing operation
// records its code there and returns it. Success leaves the chain alone, so read it only right after a
// failure.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/text.h"
#include "tolib/error_code.h"
#include "tolib/object.h"

namespace dictdriver {

class CSErrorInfo;
// A chain, by its newest entry. Null means no error.
using CSErrorInfoPtr = std::shared_ptr<const CSErrorInfo>;

class CSErrorInfo : public CSObject {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSErrorInfo", &CSObject::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  CSErrorInfo(CSErrorCode code, CSErrorInfoPtr next, TextView text = {});
  CSErrorInfo(const CSErrorInfo&) = delete;
  CSErrorInfo& operator=(const CSErrorInfo&) = delete;
  ~CSErrorInfo() override;

  CSErrorCode code() const { return code_; }
  // The cause.
  const CSErrorInfoPtr& next() const { return next_; }
  // The argument of the code's message, often a path.
  const CString& text() const { return text_; }

  // In this entry or an older one.
  bool ContainsCode(CSErrorCode code) const;

 private:
  CSErrorCode code_;
  mutable CSErrorInfoPtr next_;  // taken away by the destructor of the last newer entry
  CString text_;
};

// The failure of a component call.
class CSOleErrorInfo : public CSErrorInfo {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSOleErrorInfo", &CSErrorInfo::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  explicit CSOleErrorInfo(int32_t result);

  int32_t result() const { return result_; }

 private:
  int32_t result_;
};

// The standard way to fail: records `code` on top of `cause`, and returns it. Without a cause a fresh chain
// begins; a cause that the callee has already recorded is not recorded again.
CSErrorCode SetError(CSErrorCode code, CSErrorCode cause = CSErrorCode::kOk, TextView text = {}) noexcept;

// Makes `code` the newest of the thread's chain, unless it is that already; kOk empties the chain.
CSErrorInfoPtr SetErrorCode(CSErrorCode code) noexcept;

CSErrorInfoPtr GetThreadError() noexcept;
// Answers the chain's newest code, or kGeneralFailure when the thread cannot be attached.
CSErrorCode SetThreadError(CSErrorInfoPtr chain) noexcept;
void ClearThreadError() noexcept;

// Null for kOk. When memory runs out: `next`, or failing that OutOfMemoryError().
CSErrorInfoPtr MakeErrorInfo(CSErrorCode code, CSErrorInfoPtr next, TextView text = {}) noexcept;

// An entry that all threads share, and that needs no allocation.
CSErrorInfoPtr OutOfMemoryError() noexcept;

}  // namespace dictdriver
