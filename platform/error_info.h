// The explanation that a component leaves for the calling thread when one of its methods fails.
#pragma once

#include "platform/component.h"
#include "platform/text.h"

namespace dictdriver {

// A component may derive from this to say more.
struct DB_EXPORT IErrorInfo : Component {
  virtual CString GetSource() const = 0;
  virtual CString GetDescription() const = 0;
};

namespace platform {

// Replaces what the thread held; null clears it.
void SetErrorInfo(RefPtr<IErrorInfo> info) noexcept;

// Clears the thread's information instead when memory runs out.
void SetErrorInfo(TextView source, TextView description) noexcept;

// Hands the information over, so that it explains one failure only. Null when there is none.
RefPtr<IErrorInfo> TakeErrorInfo() noexcept;

}  // namespace platform
}  // namespace dictdriver
