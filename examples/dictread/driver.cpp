/*
 * Loads the driver library at run time and binds its functions to the members of the same names. A
 * missing library or function ends in std::runtime_error. Fail turns a failed status and its chain
 * of error records into one DriverError.
 */
#include "examples/dictread/driver.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "examples/dictread/utf8.h"

namespace dictread {
namespace {

constexpr char kLibraryName[] = "dictdriver.so";

void* OpenLibrary() {
  // Taken from the running program's own path, so the current folder plays no part in finding the
  // library.
  const auto beside = std::filesystem::read_symlink("/proc/self/exe").replace_filename(kLibraryName);
  void* library = dlopen(exists(beside) ? beside.c_str() : kLibraryName, RTLD_NOW);
  if (!library) throw std::runtime_error(dlerror());
  return library;
}

template <typename Function>
void Find(void* library, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(dlsym(library, name));
  if (!function) throw std::runtime_error(std::string("the driver lacks ") + name);
}

}  // namespace

Driver::Driver() : library_(OpenLibrary(), dlclose) {
#define DICTREAD_FIND(name) Find(library_.get(), #name, name);
  DB_FOR_EACH_EXPORT(DICTREAD_FIND)
  DICTREAD_FIND(VariantClear)
  DICTREAD_FIND(SysStringLen)
#undef DICTREAD_FIND
  if (const DbStatus status = DbInitialize(nullptr, 0, 0); status != DB_OK) Fail(status, nullptr);
}

void Driver::Fail(DbStatus status, const DbErrorInfo* errors) {
  std::vector<std::string> messages;
  for (; errors; errors = errors->next) messages.push_back(ToUtf8(errors->message));
  // This holds for an empty list too, so DriverError, which reads the first message, is given at
  // least one.
  if (std::all_of(messages.begin(), messages.end(), [](const std::string& text) { return text.empty(); }))
    messages = {"the driver answered status " + std::to_string(status)};
  throw DriverError(std::move(messages));
}

}  // namespace dictread
