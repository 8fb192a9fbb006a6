#pragma once

#include <string>
#include <vector>

#include "examples/dictread/driver.h"
#include "examples/dictread/options.h"

namespace dictread {

// A logon that failed, with what a person can do about it.
class LogonFailure : public DriverError {
 public:
  LogonFailure(const DriverError& error, std::vector<std::string> hints)
      : DriverError(error), hints_(std::move(hints)) {}

  const std::vector<std::string>& hints() const { return hints_; }

 private:
  std::vector<std::string> hints_;
};

// Opens the dictionary and logs on to all of its data sources, giving each that asks one password. Reads and
// writes the logon data as the options say. Throws LogonFailure, or std::runtime_error.
Owned<LogonHandle> LogOn(const Driver& driver, const Options& options);

}  // namespace dictread
