// Writes a query as SQL, for SQLite and servers alike. Names are quoted and values are bound, so no text
// from a dictionary or a host becomes SQL.
#pragma once

#include <string>
#include <vector>

#include "modules/engine/sql/join_plan.h"
#include "modules/engine/sql/sql_dialect.h"

namespace dictdriver::engine {

struct SqlStatement {
  std::string text;
  std::vector<Literal> parameters;  // in the order of their markers
};

// Throws EngineError for a comparison that makes no sense with its value.
SqlStatement WriteSql(const Select& select, const JoinPlan& plan, const SqlDialect& dialect);

}  // namespace dictdriver::engine
