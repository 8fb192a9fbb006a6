#pragma once

#include <string>

#include "dictdriver/automation.h"
#include "modules/engine/sql/select.h"

namespace dictdriver::engine {

// `value` in the form in which a column of `type` is compared with it. A number is not rounded to the
// column's type: no integer is equal to 9.5. Throws EngineError, which names the column.
Literal ToLiteral(const VARIANT& value, DbValueType type, const std::string& column_name);

}  // namespace dictdriver::engine
