// The driver as a host sees it: loaded at run time, and reached through its exports alone.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "dictdriver/dictdriver.h"
#include "platform/module.h"

namespace dictdriver::kit {

struct Exports {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is declared
#define KIT_DECLARE_EXPORT(name) decltype(&::name) name;  // NOLINT(bugprone-macro-parentheses)
  DB_FOR_EACH_EXPORT(KIT_DECLARE_EXPORT)
#undef KIT_DECLARE_EXPORT
};

// Throws std::runtime_error unless `module` is the driver.
Exports FindExports(const platform::Module& module);

// Loads dictdriver.so on first use, and keeps it.
const Exports& Driver();

// Keeps the driver initialised.
struct HostClient {
  explicit HostClient(DbRuntimeLocation mode = DB_LOCATION_DEFAULT);
  ~HostClient() { Driver().DbTerminate(0, 0); }
  HostClient(const HostClient&) = delete;
  HostClient& operator=(const HostClient&) = delete;
};

// What an export answered.
struct Outcome {
  // Frees `errors`.
  static Outcome From(DbStatus status, DbErrorInfo* errors);

  bool operator==(DbStatus other) const { return status == other; }

  DbStatus status = DB_OK;
  std::vector<DbStatus> causes;  // the status of each error record
  std::string messages;          // a line for each
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome);

// Calls an export whose last argument takes error records.
template <typename Function, typename... Arguments>
Outcome Call(Function* function, Arguments... arguments) {
  DbErrorInfo* errors = nullptr;
  const DbStatus status = function(arguments..., &errors);
  return Outcome::From(status, errors);
}

// Throws std::runtime_error with the messages of a failure.
void Require(const Outcome& outcome);

}  // namespace dictdriver::kit
