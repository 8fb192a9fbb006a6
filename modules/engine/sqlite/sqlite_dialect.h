#pragma once

#include <string>
#include <unordered_map>

#include "modules/engine/sql/sql_dialect.h"
#include "modules/engine/sqlite/database.h"

namespace dictdriver::engine {

inline std::string QuoteForSqlite(std::string_view name) { return QuoteIdentifier(name, '"'); }

// Where a table is to be found in one connection.
struct SqliteTableName {
  std::string schema;
  std::string table;

  std::string Quoted() const { return QuoteForSqlite(schema) + "." + QuoteForSqlite(table); }
};

using SqliteTableNames = std::unordered_map<const TableSchema*, SqliteTableName>;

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
  bool IsStoredAsText(const ColumnRef& column) const;

  SqliteDatabase& database_;
  SqliteTableNames tables_;
};

}  // namespace dictdriver::engine
