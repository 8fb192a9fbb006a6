#pragma once

#include <string>

#include "modules/engine/sql/sql_dialect.h"
#include "modules/engine/sqlite/stored_table.h"

namespace dictdriver::engine {

// SQLite compares values by how they are stored. This dialect makes it go by what the dictionary declares,
// leaving a column bare, and its indexes usable, wherever that gives the same answer.
class SqliteDialect final : public SqlDialect {
 public:
  // Gives `database` the function that Comparable() calls.
  SqliteDialect(SqliteDatabase& database, SqliteTableNames tables);

  std::string Quote(std::string_view name) const override { return QuoteForSqlite(name); }
  std::string TableName(const TableSchema& table) const override { return tables_.at(&table).Quoted(); }
  std::string Comparable(const std::string& name, const ColumnRef& column) const override;
  std::string HasValue(const std::string& name, const ColumnRef& column) const override;
  std::string Placeholder(const Literal& value) const override;

  // `position` counts from 1.
  void Bind(sqlite3_stmt* statement, int position, const Literal& value) const;

 private:
  Affinity AffinityOf(const ColumnRef& column) const;

  SqliteDatabase& database_;
  SqliteTableNames tables_;
};

}  // namespace dictdriver::engine
