// Between exceptions and error chains, in both directions.
#pragma once

#include <exception>
#include <utility>

#include "platform/exceptions.h"
#include "tolib/error_chain.h"

namespace dictdriver {

// Carries a chain that no exception of the platform stands for.
struct CSReturnException : CException {
  explicit CSReturnException(CSErrorInfoPtr error) : chain(std::move(error)) {}
  CSErrorInfoPtr chain;
};

constexpr CSErrorCode FileExceptionCauseToCode(FileError cause) {
  return CSErrorCode{static_cast<uint32_t>(CSErrorCode::kFileError) + static_cast<uint32_t>(cause)};
}

// Never null: an exception that says nothing more is kGeneralFailure.
CSErrorInfoPtr ErrorInfoFromException(const std::exception& exception) noexcept;
// Replaces the thread's chain by that, and answers its code.
CSErrorCode SetErrorFromException(const std::exception& exception) noexcept;

// What `operation` answers, which is a code or a CSResult; or the recorded code of what it throws.
template <typename Operation>
auto CatchAsCode(Operation&& operation) noexcept -> decltype(operation()) {
  try {
    return operation();
  } catch (const std::exception& exception) {
    return SetErrorFromException(exception);
  }
}

// Throws the exception that stands for the chain; nothing for a null one.
void ThrowErrorInfo(const CSErrorInfoPtr& chain);
inline void ThrowThreadError() { ThrowErrorInfo(GetThreadError()); }
inline void ThrowError(CSErrorCode code) { ThrowErrorInfo(SetErrorCode(code)); }

}  // namespace dictdriver
