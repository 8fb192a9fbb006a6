#pragma once

#include <memory>

#include "modules/engine/rows/row_source.h"
#include "modules/engine/sql/join_plan.h"

namespace dictdriver::engine {

// Starts a query over SQLite and dBASE files, on a connection of its own that opens only the files it needs.
// Throws EngineError.
std::unique_ptr<RowSource> RunInSqlite(const Select& select, const JoinPlan& plan);

}  // namespace dictdriver::engine
