#include "modules/engine/sqlite/stored_table.h"

namespace dictdriver::engine {
namespace {

constexpr char kFindIndex[] = R"(
    SELECT 1 FROM pragma_table_info(?2, ?1) WHERE pk = 1 AND name = ?3 COLLATE NOCASE
    UNION ALL
    SELECT 1 FROM pragma_index_list(?2, ?1) AS list, pragma_index_info(list.name, ?1) AS part
    WHERE NOT list.partial AND part.seqno = 0 AND part.name = ?3 COLLATE NOCASE)";

// These are SQLite's own rules, in its order.
Affinity AffinityOf(const char* declared_type) {
  if (!declared_type) return Affinity::kNone;
  const auto matches = [&](const char* pattern) { return sqlite3_strlike(pattern, declared_type, 0) == 0; };
  if (matches("%INT%")) return Affinity::kNumeric;
  if (matches("%CHAR%") || matches("%CLOB%") || matches("%TEXT%")) return Affinity::kText;
  return matches("%BLOB%") ? Affinity::kNone : Affinity::kNumeric;
}

}  // namespace

StoredColumn DescribeColumn(const SqliteDatabase& database, const SqliteTableName& table,
                            const std::string& column) {
  // Only a statement knows the type behind a view.
  const SqliteStatement select =
      database.Prepare("SELECT " + table.Column(column) + " FROM " + table.Quoted());
  const char* collation = nullptr;
  const int code =
      sqlite3_table_column_metadata(database.handle(), table.schema.c_str(), table.table.c_str(),
                                    column.c_str(), nullptr, &collation, nullptr, nullptr, nullptr);
  if (code != SQLITE_ERROR) database.Check(code);
  return {AffinityOf(sqlite3_column_decltype(select.get(), 0)), collation ? collation : ""};
}

bool IsIndexed(const SqliteDatabase& database, const SqliteTableName& table, const std::string& column) {
  return database.Step(database.Prepare(kFindIndex, {table.schema, table.table, column}).get());
}

}  // namespace dictdriver::engine
