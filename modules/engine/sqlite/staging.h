#pragma once

#include "modules/engine/sql/join_plan.h"
#include "modules/engine/sqlite/stored_table.h"

namespace dictdriver::engine {

// Makes the tables of a query ready in `database`, and answers their names there. `stored` has those that lie
// in SQLite files; the others are dBASE files, and become virtual tables.
//
// A table is read as the rows are fetched, unless a join would scan it for every row. Then its needed columns
// are read once, into a temporary table with an index for each of its keys.
SqliteTableNames StageTables(SqliteDatabase& database, const Select& select, const JoinPlan& plan,
                             const SqliteTableNames& stored);

}  // namespace dictdriver::engine
