#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictdriver/dictdriver.h"

namespace dictread {

// Something of the driver's, with the call that gives it back.
template <typename T>
using Owned = std::unique_ptr<T, std::function<void(T*)>>;

// A call that failed. Its messages are the driver's, one for each error record, as the driver wrote them.
class DriverError : public std::runtime_error {
 public:
  explicit DriverError(std::vector<std::string> messages)
      : std::runtime_error(messages.at(0)), messages_(std::move(messages)) {}

  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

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

  // Calls `function` with a place for its error records, and throws DriverError if it fails.
  template <typename Function, typename... Arguments>
  void Call(Function* function, Arguments... arguments) const {
    DbErrorInfo* errors = nullptr;
    const DbStatus status = function(arguments..., &errors);
    const Owned<DbErrorInfo> owned(errors, DbFreeErrorInfo);
    if (status != DB_OK) Fail(status, errors);
  }

  // Throws DriverError.
  [[noreturn]] static void Fail(DbStatus status, const DbErrorInfo* errors);

 private:
  Owned<void> library_;
};

}  // namespace dictread
