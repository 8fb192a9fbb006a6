#pragma once

#include <utility>

#include "platform/module.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

// Holds one module that is loaded at run time. A subclass binds its entry points in OnLoad. One that
// overrides OnUnload calls Unload in its own destructor, since this one can no longer reach the hook. Not
// locked.
class CSLibrary : public CSObject {
 public:
  explicit CSLibrary(CString path) : path_(std::move(path)) {}
  CSLibrary(const CSLibrary&) = delete;
  CSLibrary& operator=(const CSLibrary&) = delete;
  ~CSLibrary() override;

  // kModuleLoadFailed when the file does not load, which is tried again by the next call. kModuleRefused when
  // OnLoad fails, and kModuleFailedEarlier ever after.
  virtual CSErrorCode Load();
  // Does nothing unless the module is loaded.
  void Unload() noexcept;

  bool IsLoaded() const { return loaded_; }
  const CString& GetPath() const { return path_; }
  // The file's name without folder and extension, in lower case.
  CString GetTitle() const;

  // The entry point of that name, or null. `Function` is its function type.
  template <typename Function>
  Function* Find(const char* name) const {
    return module_ ? module_.Find<Function>(name) : nullptr;
  }

 protected:
  // For a Load that tries several places.
  void SetPath(CString path) { path_ = std::move(path); }

  virtual CSErrorCode OnLoad() { return CSErrorCode::kOk; }
  virtual void OnUnload() noexcept {}

 private:
  void Release() noexcept;

  CString path_;
  platform::Module module_;
  bool loaded_ = false;
  bool failed_ = false;
};

}  // namespace dictdriver
