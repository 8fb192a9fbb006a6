// The WHERE clause of a statement.
#pragma once

#include <string>
#include <vector>

#include "modules/engine/sql/sql_names.h"

namespace dictdriver::engine {

// Appends a value to `parameters` for each marker in the text.
std::string WriteCondition(const Predicate& condition, const SqlNames& names,
                           std::vector<Literal>& parameters);

}  // namespace dictdriver::engine
