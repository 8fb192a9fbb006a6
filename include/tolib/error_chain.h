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

// A file error that a system call refused, with the system's reason.
class CSFileErrorInfo : public CSErrorInfo {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSFileErrorInfo", &CSErrorInfo::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  CSFileErrorInfo(CSErrorCode code, int system_error)
      : CSErrorInfo(code, nullptr), system_error_(system_error) {}

  int system_error() const { return system_error_; }

 private:
  int system_error_;
};

// The errno of the newest entry of `chain` that a system call refused, stopping at `older`, which is a chain
// that was there before the failure in question; 0 when none.
int SystemErrorOf(const CSErrorInfoPtr& chain, const CSErrorInfoPtr& older = nullptr) noexcept;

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
