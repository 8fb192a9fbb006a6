#pragma once

#include <span>
#include <vector>

#include "modules/engine/sql/select.h"

namespace dictdriver::engine {

// The links that lie on some path from one wanted table to another, in their given order. A path may follow a
// link in either direction, and visits no table twice.
std::vector<JoinTerm> LinksBetween(std::span<const TableSchema* const> wanted, std::vector<JoinTerm> links);

}  // namespace dictdriver::engine
