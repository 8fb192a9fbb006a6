#pragma once

#include <functional>
#include <memory>

#include "dictdriver/dictdriver.h"

namespace dictread {

// Something of the driver's, with the call that gives it back.
template <typename T>
using Owned = std::unique_ptr<T, std::function<void(T*)>>;

// dictdriver.so, loaded and initialised. Its functions are members of the same names.
class Driver {
 public:
  // Looks beside the program, then wherever the system looks for libraries. Throws std::runtime_error.
  Driver();
  ~Driver() { DbTerminate(0, 0); }

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is declared
#define DICTREAD_DECLARE(name) decltype(&::name) name = nullptr;
  DB_FOR_EACH_EXPORT(DICTREAD_DECLARE)
  DICTREAD_DECLARE(VariantClear)
  DICTREAD_DECLARE(SysStringLen)
#undef DICTREAD_DECLARE

  // Calls `function` with a place for its error records, and throws if it fails.
  template <typename Function, typename... Arguments>
  void Call(Function* function, Arguments... arguments) const {
    DbErrorInfo* errors = nullptr;
    const DbStatus status = function(arguments..., &errors);
    const Owned<DbErrorInfo> owned(errors, DbFreeErrorInfo);
    if (status != DB_OK) Fail(status, errors);
  }

  // Throws std::runtime_error, with a line for each message.
  [[noreturn]] static void Fail(DbStatus status, const DbErrorInfo* errors);

 private:
  Owned<void> library_;
};

}  // namespace dictread
