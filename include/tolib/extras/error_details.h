// Looking into an error chain, and putting it into words.
#pragma once

#include "dictdriver/automation.h"
#include "platform/text.h"
#include "tolib/error_chain.h"

namespace dictdriver {

// Records `code` on top of `cause` in place of the thread's chain, and returns it.
CSErrorCode SetErrorWithCause(CSErrorCode code, CSErrorInfoPtr cause, TextView text = {}) noexcept;

// Tells only success, lack of memory and everything else apart.
CSErrorCode HResultToErrorCode(HRESULT result);

// The oldest code; kOk for an empty chain.
CSErrorCode GetRootCode(const CSErrorInfoPtr& chain);
// The oldest one, or null. It lives as long as the chain.
const CSOleErrorInfo* FindOleErrorInfo(const CSErrorInfoPtr& chain);

struct ErrorMessage {
  CSErrorCode code = CSErrorCode::kOk;
  CString text;
};

// That of the newest entry for which the catalogue has one. The entry's own text follows on a line of its
// own, unless the message holds it already.
ErrorMessage GetErrorMessage(const CSErrorInfoPtr& chain, TextView language);

}  // namespace dictdriver
