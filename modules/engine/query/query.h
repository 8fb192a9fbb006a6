#pragma once

#include "platform/contracts/engine.h"

namespace dictdriver::engine {

// An empty query. Executing it sends it whole to the one server that has its tables, or else to SQLite.
RefPtr<IQuery> NewQuery();

}  // namespace dictdriver::engine
