// The server that ctest starts for these tests, with its data sources "sales" and "staff".
// Failures are thrown as std::runtime_error.
#pragma once

#include <string>

#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit::postgres {

std::string PasswordOf(const std::string& source);

void Execute(const std::string& source, const std::string& script);

// Replaces any table of that name. The plan names no user.
TablePlan Store(const std::string& source, const DataTable& table);

// As a crash would, and until it goes.
struct Outage {
  Outage();
  ~Outage();
};

}  // namespace dictdriver::kit::postgres
