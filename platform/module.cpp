#include "platform/module.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

#include "platform/folders.h"
#include "platform/path.h"

namespace dictdriver::platform {

Module Module::Load(TextView path, Residence residence) {
  Module module;
  if (path.empty() || path.find(u'\0') != TextView::npos) return module;
  const std::string native = NativePath(ModuleLocation(path));
  // To the system, a drive letter is the name of a folder inside the current one.
  if (!native.starts_with('/')) return module;
  const int flags = RTLD_NOW | RTLD_LOCAL | (residence == Residence::kPermanent ? RTLD_NODELETE : 0);
  module.handle_.reset(dlopen(native.c_str(), flags));
  if (!module.handle_) {
    // The loader names the file first, which its caller knows already.
    const char* reason = dlerror();
    std::string_view text = reason ? reason : "";
    if (text.starts_with(native) && text.substr(native.size()).starts_with(": "))
      text.remove_prefix(native.size() + 2);
    module.error_ = FromUtf8(text);
  }
  return module;
}

CString ModuleLocation(TextView path) {
  return IsAbsolutePath(path) ? CString(path) : JoinPath(DriverFolder(), path);
}

void Module::Unloader::operator()(void* handle) const { dlclose(handle); }

void* Module::FindSymbol(const char* name) const { return handle_ ? dlsym(handle_.get(), name) : nullptr; }

CString ModulePathOf(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  return FullPath(FromUtf8(info.dli_fname));
}

}  // namespace dictdriver::platform
