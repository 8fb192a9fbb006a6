#pragma once

#include <memory>

#include "platform/text.h"

namespace dictdriver::platform {

// A shared object loaded at run time, and unloaded with this object. Empty when loading failed.
class Module {
 public:
  enum class Residence : bool { kUntilReleased, kPermanent };

  Module() = default;

  // A path that is not absolute starts at the driver's folder, never at the current one.
  static Module Load(TextView path, Residence residence = Residence::kUntilReleased);

  explicit operator bool() const { return handle_ != nullptr; }
  // Why the system did not load it, in its own words; empty when it did, or when the path was never tried.
  const CString& error() const { return error_; }

  // The entry point of that name, or null. `Function` is its function type.
  template <typename Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  struct Unloader {
    void operator()(void* handle) const;
  };

  void* FindSymbol(const char* name) const;

  std::unique_ptr<void, Unloader> handle_;
  CString error_;
};

// Where `Module::Load` looks for `path`: the driver's folder for a path that is not absolute.
CString ModuleLocation(TextView path);

// The absolute path of the shared object or program that holds `address`; empty when there is none.
CString ModulePathOf(const void* address);

}  // namespace dictdriver::platform
