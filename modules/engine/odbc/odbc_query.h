#pragma once

#include <memory>

#include "modules/engine/rows/row_source.h"
#include "modules/engine/sql/join_plan.h"

namespace dictdriver::engine {

// Sends a whole query to the server that has all of its tables. The rows keep the connection open.
// Throws EngineError.
std::unique_ptr<RowSource> RunOnServer(const Server& server, const Select& select, const JoinPlan& plan);

}  // namespace dictdriver::engine
