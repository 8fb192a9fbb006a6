#include "tolib/error_exceptions.h"

#include <memory>
#include <new>

namespace dictdriver {
namespace {

constexpr uint32_t Number(CSErrorCode code) { return static_cast<uint32_t>(code); }

constexpr CSErrorCode ArchiveCauseToCode(ArchiveError cause) {
  return CSErrorCode{Number(CSErrorCode::kArchiveError) + static_cast<uint32_t>(cause)};
}

template <typename Exception>
const Exception* As(const std::exception& exception) {
  return dynamic_cast<const Exception*>(&exception);
}

CSErrorCode CodeOf(const std::exception& exception) {
  if (As<CResourceException>(exception)) return CSErrorCode::kResourceUnavailable;
  if (As<CNotSupportedException>(exception)) return CSErrorCode::kNotSupported;
  if (const auto* archive = As<CArchiveException>(exception)) return ArchiveCauseToCode(archive->cause);
  if (const auto* file = As<CFileException>(exception)) return FileExceptionCauseToCode(file->cause);
  return CSErrorCode::kGeneralFailure;
}

CSErrorInfoPtr MakeOleErrorInfo(HRESULT result) noexcept {
  try {
    return std::make_shared<CSOleErrorInfo>(result);
  } catch (const std::bad_alloc&) {
    return OutOfMemoryError();
  }
}

CSErrorInfoPtr MakeFileErrorInfo(const CFileException& file) noexcept {
  const CSErrorCode code = FileExceptionCauseToCode(file.cause);
  if (file.system_error == 0) return MakeErrorInfo(code, nullptr);
  try {
    return std::make_shared<CSFileErrorInfo>(code, file.system_error);
  } catch (const std::bad_alloc&) {
    return OutOfMemoryError();
  }
}

}  // namespace

CSErrorInfoPtr ErrorInfoFromException(const std::exception& exception) noexcept {
  if (As<CMemoryException>(exception)) return OutOfMemoryError();
  if (const auto* ole = As<COleException>(exception)) return MakeOleErrorInfo(ole->result);
  if (const auto* carrier = As<CSReturnException>(exception); carrier && carrier->chain)
    return carrier->chain;
  if (const auto* file = As<CFileException>(exception)) return MakeFileErrorInfo(*file);
  return MakeErrorInfo(CodeOf(exception), nullptr);
}

CSErrorCode SetErrorFromException(const std::exception& exception) noexcept {
  const CSErrorInfoPtr chain = ErrorInfoFromException(exception);
  SetThreadError(chain);
  return chain->code();
}

void ThrowErrorInfo(const CSErrorInfoPtr& chain) {
  using enum CSErrorCode;
  if (!chain) return;
  if (chain->ContainsCode(kOutOfMemory)) throw CMemoryException();
  if (chain->ContainsCode(kResourceUnavailable)) throw CResourceException();
  if (chain->ContainsCode(kNotSupported)) throw CNotSupportedException();

  const CSErrorCode code = chain->code();
  if (code >= kArchiveError && code < kOleError) {
    throw CArchiveException(ArchiveError{Number(code) - Number(kArchiveError)});
  }
  if (const auto* ole = dynamic_cast<const CSOleErrorInfo*>(chain.get())) throw COleException(ole->result());
  if (code >= kFileError && code <= kBadRecord) {
    const auto* file = dynamic_cast<const CSFileErrorInfo*>(chain.get());
    throw CFileException(FileError{Number(code) - Number(kFileError)}, file ? file->system_error() : 0);
  }
  throw CSReturnException(chain);
}

}  // namespace dictdriver
