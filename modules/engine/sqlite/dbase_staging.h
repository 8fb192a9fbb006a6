#pragma once

#include "modules/engine/sql/join_plan.h"
#include "modules/engine/sqlite/sqlite_dialect.h"

namespace dictdriver::engine {

// Makes the dBASE tables of a query known to `database`, and answers their names there.
//
// A table that is queried alone is read as its rows are fetched. SQLite builds no index over a virtual table,
// and in a join would scan it for every row; so there the needed columns are read once, into a temporary
// table with an index for each of its keys.
SqliteTableNames StageDbaseTables(SqliteDatabase& database, const Select& select, const JoinPlan& plan);

}  // namespace dictdriver::engine
