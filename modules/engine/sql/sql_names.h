// What the tables and columns of one statement are called in it.
#pragma once

#include <string>
#include <unordered_map>

#include "modules/engine/sql/join_plan.h"
#include "modules/engine/sql/sql_dialect.h"

namespace dictdriver::engine {

// Tables go by the dictionary's aliases, so that the database's messages mean something to the user.
class SqlNames {
 public:
  SqlNames(const JoinPlan& plan, const SqlDialect& dialect);

  // The table with its alias, for a FROM clause.
  std::string Table(const TableSchema& table) const;
  std::string Column(const ColumnRef& column) const;

  const SqlDialect& dialect() const { return dialect_; }

 private:
  const SqlDialect& dialect_;
  std::unordered_map<const TableSchema*, std::string> aliases_;
};

}  // namespace dictdriver::engine
