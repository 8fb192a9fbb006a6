/*
 * Shows the dBASE tables of a query as virtual tables in the temporary schema and, when the plan
 * has more than one table, copies them into indexed ones. StageDbaseTables works out the join keys
 * of a table first, because they decide which columns to read, which of them get a type and which
 * indexes to build. It then answers the name under which the table is to be queried. Tables from
 * other sources are skipped and get no entry.
 */
#include "modules/engine/sqlite/dbase_staging.h"

#include <algorithm>

#include "modules/engine/append_unique.h"
#include "modules/engine/rows/cell_value.h"
#include "modules/engine/sqlite/dbase_module.h"

namespace dictdriver::engine {
namespace {

constexpr char kTemporarySchema[] = "temp";

// Up to 16 MiB. With the default of 2, the lookups in a table of some size would go to disk.
constexpr char kEnlargeCache[] = "PRAGMA temp.cache_size = -16384";

using Columns = std::vector<ColumnRef>;

// The columns of `table` by which each join finds its rows. An index serves equalities first.
std::vector<Columns> KeysOf(const TableSchema& table, const JoinPlan& plan) {
  std::vector<Columns> keys;
  for (const JoinChain& chain : plan) {
    // Taken by value, since the sorting below must not reorder the terms of the plan.
    for (JoinStep step : chain) {
      std::stable_partition(step.terms.begin(), step.terms.end(),
                            [](const JoinTerm& term) { return term.comparison == DB_LINK_EQUAL; });
      Columns key;
      for (const JoinTerm& term : step.terms) {
        // The table may stand on either side of a term, so both ends are tested.
        if (term.from.table == &table) AppendUnique(key, term.from);
        if (term.to.table == &table) AppendUnique(key, term.to);
      }
      // A step that does not touch the table adds no key, and two steps with the same key share
      // one index.
      if (!key.empty()) AppendUnique(keys, key);
    }
  }
  return keys;
}

std::string ColumnList(const Columns& columns) {
  std::vector<std::string> names;
  for (const ColumnRef& column : columns) names.push_back(QuoteForSqlite(column.schema().name));
  return JoinTexts(names, ", ");
}

// An index is used only where its column has the affinity of the comparison. Other columns have none, since
// it would round long numbers.
std::string ColumnDefinitions(const Columns& columns, const std::vector<Columns>& keys) {
  std::vector<std::string> definitions;
  for (const ColumnRef& column : columns) {
    std::string& definition = definitions.emplace_back(QuoteForSqlite(column.schema().name));
    if (std::any_of(keys.begin(), keys.end(), [&](const Columns& key) { return Contains(key, column); })) {
      // A date in the form 2024-01-31 stays text under NUMERIC, as SQLite converts only what reads
      // as a number throughout.
      definition += FamilyOf(column.schema().type) == TypeFamily::kText ? " TEXT" : " NUMERIC";
    }
  }
  return JoinTexts(definitions, ", ");
}

SqliteTableName CopyWithIndexes(SqliteDatabase& database, const SqliteTableName& source,
                                const Columns& columns, const std::vector<Columns>& keys) {
  SqliteTableName copy{kTemporarySchema, source.table + "_copy"};
  database.Execute(kEnlargeCache);
  database.Execute("CREATE TABLE " + copy.Quoted() + " (" + ColumnDefinitions(columns, keys) + ")");
  // The star is enough, because both tables were declared from the same column list in the same
  // order.
  database.Execute("INSERT INTO " + copy.Quoted() + " SELECT * FROM " + source.Quoted());
  // Built after the rows are in, so that no index has to be updated at each insert.
  for (size_t i = 0; i < keys.size(); ++i) {
    const SqliteTableName index{kTemporarySchema, source.table + "_key" + std::to_string(i)};
    // The table goes unqualified, since SQLite takes the schema from the name of the index.
    database.Execute("CREATE INDEX " + index.Quoted() + " ON " + copy.table + " (" + ColumnList(keys[i]) +
                     ")");
  }
  return copy;
}

}  // namespace

SqliteTableNames StageDbaseTables(SqliteDatabase& database, const Select& select, const JoinPlan& plan) {
  const std::vector<const TableSchema*> tables = TablesOf(plan);
  const Columns requested = RequestedColumns(select);
  SqliteTableNames names;
  for (const TableSchema* table : tables) {
    const auto* files = std::get_if<DbaseFiles>(&table->source);
    if (!files) continue;

    const std::vector<Columns> keys = KeysOf(*table, plan);
    Columns columns = requested;
    std::erase_if(columns, [&](const ColumnRef& column) { return column.table != table; });
    // The joins read the key columns from the staged table, so they are needed even if the query
    // does not ask for them.
    for (const Columns& key : keys) {
      for (const ColumnRef& column : key) AppendUnique(columns, column);
    }

    // The number grows with each table staged, giving dbase0, dbase1 and so on.
    const SqliteTableName name{kTemporarySchema, "dbase" + std::to_string(names.size())};
    // The list and the reader get the same `columns`, so that a position means the same column in
    // both.
    CreateVirtualTable(database, name, ColumnList(columns),
                       DbaseReader(files->locator.Find(FromUtf8(table->location)), columns));
    names[table] = tables.size() == 1 ? name : CopyWithIndexes(database, name, columns, keys);
  }
  return names;
}

}  // namespace dictdriver::engine
