// The physical-database driver modules that get special treatment. Their names are settings, in the section
// "DriverModules", and are compared without regard to case.
#pragma once

#include "platform/text.h"

namespace dictdriver {

// Their dictionaries keep names in square brackets.
bool IsSqlServerModule(TextView module_name);
bool IsPCDatabaseModule(TextView module_name);
bool IsXBaseModule(TextView module_name);

}  // namespace dictdriver
