#include "dictionary/storage/searching_library.h"

#include <utility>

#include "platform/folders.h"
#include "platform/path.h"
#include "tolib/error_chain.h"
#include "tolib/file.h"

namespace dictdriver {
namespace {

// Takes `code` off the thread's chain. There is no cause when memory did not suffice to record it.
CSErrorCode UncoverCause(CSErrorCode code) {
  const CSErrorInfoPtr chain = GetThreadError();
  return chain && chain->code() == code && chain->next() ? SetThreadError(chain->next()) : code;
}

}  // namespace

std::vector<CString> SearchingLibrary::Folders() {
  std::vector<CString> folders;
  for (CString folder : {platform::SharedFolder(), platform::SystemFolder(), platform::DriverFolder()}) {
    if (!folder.empty()) folders.push_back(std::move(folder));
  }
  return folders;
}

CSErrorCode SearchingLibrary::Load() {
  if (IsLoaded()) return CSErrorCode::kOk;
  for (const CString& folder : Folders()) {
    CString path = platform::JoinPath(folder, file_name_);
    if (!FileExists(path)) continue;
    SetPath(std::move(path));
    const CSErrorCode code = CSLibrary::Load();
    if (code == CSErrorCode::kModuleRefused) return UncoverCause(code);
    if (code != CSErrorCode::kModuleLoadFailed) return code;
  }
  return SetError(CSErrorCode::kModuleLoadFailed);
}

}  // namespace dictdriver
