// Which tables a query joins, and in what order they are written. The database chooses how to join them.
#pragma once

#include <vector>

#include "modules/engine/sql/select.h"

namespace dictdriver::engine {

// One table, joined to those before it in its chain.
struct JoinStep {
  const TableSchema* table = nullptr;
  DbJoinKind kind = DB_JOIN_INNER;  // with the tables before it on the left
  std::vector<JoinTerm> terms;      // none for the first table of a chain
};

using JoinChain = std::vector<JoinStep>;

// No link leads from one chain to another: every row of one pairs with every row of the next.
using JoinPlan = std::vector<JoinChain>;

// Takes the tables of the requested columns and those on a path of links between two of them.
JoinPlan PlanJoins(const Select& select);

std::vector<const TableSchema*> TablesOf(const JoinPlan& plan);

}  // namespace dictdriver::engine
