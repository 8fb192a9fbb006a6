#include "tolib/library.h"

#include "platform/unicode.h"
#include "tolib/app.h"
#include "tolib/error_exceptions.h"
#include "tolib/path_text.h"

namespace dictdriver {

CSLibrary::~CSLibrary() { Unload(); }

CSErrorCode CSLibrary::Load() {
  using enum CSErrorCode;
  if (failed_) return SetError(kModuleFailedEarlier, kOk, path_);
  if (loaded_) return kOk;
  module_ = platform::Module::Load(path_);
  if (!module_) return SetError(kModuleLoadFailed);

  CSErrorCode code = kOk;
  try {
    CSApp::Instance().RegisterLibrary(*this);
    code = OnLoad();
  } catch (...) {
    Release();
    throw;
  }
  loaded_ = !Failed(code);
  if (loaded_) return kOk;
  Release();
  failed_ = true;
  return code == kModuleFailedEarlier ? code : SetError(kModuleRefused, code);
}

void CSLibrary::Unload() noexcept {
  if (!loaded_) return;
  OnUnload();
  Release();
}

void CSLibrary::Release() noexcept {
  module_ = {};
  loaded_ = false;
  CSApp::Instance().UnregisterLibrary(*this);
}

CString CSLibrary::GetTitle() const { return platform::ToLower(SplitPath(path_).name); }

}  // namespace dictdriver
