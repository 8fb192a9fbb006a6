/*
 * Settles a quoted alias for each table of a plan and writes tables and columns by it. The aliases
 * are fixed on construction; asking for a table outside the plan throws std::out_of_range.
 */
#include "modules/engine/sql/sql_names.h"

#include <algorithm>

#include "platform/text.h"

namespace dictdriver::engine {
namespace {

// Databases fold the case of aliases, and cut long ones.
bool MayBeConfused(std::string_view a, std::string_view b) {
  constexpr size_t kSignificantLength = 30;
  return EqualsIgnoringAsciiCase(a.substr(0, kSignificantLength), b.substr(0, kSignificantLength));
}

}  // namespace

SqlNames::SqlNames(const JoinPlan& plan, const SqlDialect& dialect) : dialect_(dialect) {
  const std::vector<const TableSchema*> tables = TablesOf(plan);
  for (const TableSchema* table : tables) {
    const bool needs_number =
        table->alias.empty() || std::any_of(tables.begin(), tables.end(), [&](auto* other) {
          return other != table && MayBeConfused(other->alias, table->alias);
        });
    // The number goes in front, where cutting a long alias leaves it intact. It counts the tables
    // named so far: two called Orders, first and third in the plan, become "0 Orders" and "2
    // Orders".
    const std::string number = needs_number ? std::to_string(aliases_.size()) + " " : "";
    aliases_[table] = dialect.Quote(number + table->alias);
  }
}

std::string SqlNames::Table(const TableSchema& table) const {
  return dialect_.TableName(table) + " " + aliases_.at(&table);
}

std::string SqlNames::Column(const ColumnRef& column) const {
  return aliases_.at(column.table) + "." + dialect_.Quote(column.schema().name);
}

}  // namespace dictdriver::engine
