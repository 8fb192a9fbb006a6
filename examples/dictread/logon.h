#pragma once

#include "examples/dictread/driver.h"
#include "examples/dictread/options.h"

namespace dictread {

// Opens the dictionary and logs on to all of its data sources, giving each that asks one password. Reads and
// writes the logon data as the options say. Throws std::runtime_error.
Owned<LogonHandle> LogOn(const Driver& driver, const Options& options);

}  // namespace dictread
