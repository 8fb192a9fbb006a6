/*
 * Gathers the columns a query needs, those of its result before those of its condition, from which
 * PlanJoins finds the tables.
 */
#include "modules/engine/sql/select.h"

#include "modules/engine/append_unique.h"

namespace dictdriver::engine {
namespace {

void CollectColumns(const Predicate& predicate, std::vector<ColumnRef>& columns) {
  for (const Predicate& child : predicate.children) CollectColumns(child, columns);
  // The column of an inner node is not set and has no table, so it must not be collected.
  if (predicate.kind != DB_NODE_LEAF) return;
  AppendUnique(columns, predicate.column);
  for (const Operand& operand : predicate.operands) {
    if (const auto* other = std::get_if<ColumnRef>(&operand)) AppendUnique(columns, *other);
  }
}

}  // namespace

std::vector<ColumnRef> RequestedColumns(const Select& select) {
  std::vector<ColumnRef> columns = select.columns;
  if (select.condition) CollectColumns(*select.condition, columns);
  return columns;
}

}  // namespace dictdriver::engine
