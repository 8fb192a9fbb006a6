#pragma once

#include <string>

#include "examples/dictread/driver.h"

namespace dictread {

// Appends a value as it is printed; for a null, nothing. The field's type tells a date from a time.
void AppendValue(std::string& out, const VARIANT& value, DbValueType field_type, const Driver& driver);

}  // namespace dictread
