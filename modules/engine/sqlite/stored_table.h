// A table as one connection knows it, whatever a dictionary declares.
#pragma once

#include <string>
#include <unordered_map>

#include "modules/engine/sql/sql_dialect.h"
#include "modules/engine/sqlite/database.h"

namespace dictdriver::engine {

inline std::string QuoteForSqlite(std::string_view name) { return QuoteIdentifier(name, '"'); }

struct SqliteTableName {
  std::string schema;
  std::string table;

  std::string Quoted() const { return QuoteForSqlite(schema) + "." + QuoteForSqlite(table); }
  // Unqualified, the name of a missing column would be taken for a text.
  std::string Column(std::string_view name) const {
    return QuoteForSqlite(table) + "." + QuoteForSqlite(name);
  }
};

using SqliteTableNames = std::unordered_map<const TableSchema*, SqliteTableName>;

// What SQLite turns a value into, where it can, before it stores or compares it.
enum class Affinity { kNone, kText, kNumeric };

struct StoredColumn {
  Affinity affinity;
  std::string collation;  // empty for a column of a view
};

// Fails for a column that is missing.
StoredColumn DescribeColumn(const SqliteDatabase& database, const SqliteTableName& table,
                            const std::string& column);

// Whether the primary key, or an index of all the rows, begins with the column.
bool IsIndexed(const SqliteDatabase& database, const SqliteTableName& table, const std::string& column);

}  // namespace dictdriver::engine
