/*
 * Gives each table of a query a name to be queried by, and copies those tables whose joins would
 * otherwise go without a usable index. Stage::Run first decides what to copy, from the joins and
 * from how the SQLite files declare their columns. It then shows the dBASE files as virtual tables
 * and makes the copies, with an index for each join key. The SQLite files must already be
 * attached, since their definitions are looked up through the connection.
 */
#include "modules/engine/sqlite/staging.h"

#include <algorithm>
#include <unordered_set>

#include "modules/engine/append_unique.h"
#include "modules/engine/rows/cell_value.h"
#include "modules/engine/sqlite/dbase_module.h"

namespace dictdriver::engine {
namespace {

constexpr char kTemporarySchema[] = "temp";

// Up to 16 MiB. With the default of 2, the lookups in a table of some size would go to disk.
constexpr char kEnlargeCache[] = "PRAGMA temp.cache_size = -16384";

using Columns = std::vector<ColumnRef>;
using TableSet = std::unordered_set<const TableSchema*>;

std::vector<JoinTerm> TermsOf(const JoinPlan& plan) {
  std::vector<JoinTerm> terms;
  for (const JoinChain& chain : plan) {
    for (const JoinStep& step : chain) terms.insert(terms.end(), step.terms.begin(), step.terms.end());
  }
  return terms;
}

// The columns of `table` by which each join finds its rows. An index serves equalities first.
std::vector<Columns> KeysOf(const TableSchema& table, const JoinPlan& plan) {
  std::vector<Columns> keys;
  for (const JoinChain& chain : plan) {
    for (JoinStep step : chain) {
      // For the terms `b.day > a.day` and `b.id = a.id`, the key of b becomes (id, day). The other
      // way round, the range on the day would keep the index from narrowing by id. The step is a
      // copy, so the plan keeps its order.
      std::stable_partition(step.terms.begin(), step.terms.end(),
                            [](const JoinTerm& term) { return term.comparison == DB_LINK_EQUAL; });
      Columns key;
      for (const JoinTerm& term : step.terms) {
        if (term.from.table == &table) AppendUnique(key, term.from);
        if (term.to.table == &table) AppendUnique(key, term.to);
      }
      if (!key.empty()) AppendUnique(keys, key);
    }
  }
  return keys;
}

// `requested` covers the whole query and is cut down to this table. The key columns are added
// because the joins need them even when they are not selected.
Columns NeededColumns(const TableSchema& table, Columns requested, const std::vector<Columns>& keys) {
  std::erase_if(requested, [&](const ColumnRef& column) { return column.table != &table; });
  for (const Columns& key : keys) {
    for (const ColumnRef& column : key) AppendUnique(requested, column);
  }
  return requested;
}

std::string ColumnList(const Columns& columns) {
  std::vector<std::string> names;
  for (const ColumnRef& column : columns) names.push_back(QuoteForSqlite(column.schema().name));
  return JoinTexts(names, ", ");
}

// TablesToCopy compares stored columns with this, and Definition declares the columns of a copy by
// it. The two have to agree, or a copy would not cure the mismatch it was made for.
Affinity DeclaredAffinity(const ColumnRef& column) {
  return FamilyOf(column.schema().type) == TypeFamily::kText ? Affinity::kText : Affinity::kNumeric;
}

// Such joins also answer the rows of the joined table that found no partner.
bool KeepsNewRows(const JoinStep& step) {
  return step.kind == DB_JOIN_RIGHT_OUTER || step.kind == DB_JOIN_FULL_OUTER;
}

// Keeps references to the arguments of StageTables, so it must not outlive that call.
class Stage {
 public:
  Stage(SqliteDatabase& database, const Select& select, const JoinPlan& plan, const SqliteTableNames& stored)
      : database_(database), plan_(plan), requested_(RequestedColumns(select)), stored_(stored) {}

  SqliteTableNames Run() {
    // Settled for all tables before the first is staged, since one table that is copied can force
    // the copying of another.
    const TableSet to_copy = TablesToCopy();
    SqliteTableNames names;
    for (const TableSchema* table : TablesOf(plan_)) {
      const std::vector<Columns> keys = KeysOf(*table, plan_);
      const Columns columns = NeededColumns(*table, requested_, keys);
      const SqliteTableName name =
          stored_.contains(table) ? stored_.at(table) : ShowDbaseFile(*table, columns);
      names[table] = to_copy.contains(table) ? CopyWithIndexes(name, columns, keys) : name;
    }
    return names;
  }

 private:
  // SQLite makes itself an index, but not over a virtual table, and not from a right or full outer join on.
  TableSet UnindexedTables() const {
    TableSet tables;
    for (const JoinChain& chain : plan_) {
      const bool is_joined = plan_.size() > 1 || chain.size() > 1;
      // Stays set for the rest of the chain. In a chain of a, b, c and d where c comes by a right
      // outer join, the stored tables c and d need an index of their own, while a and b do not.
      bool needs_index = false;
      for (const JoinStep& step : chain) {
        needs_index = needs_index || KeepsNewRows(step);
        // A dBASE table is copied as soon as the query has any second table, whatever the kind of
        // join.
        if (stored_.contains(step.table) ? needs_index && !HasIndex(step) : is_joined)
          tables.insert(step.table);
      }
    }
    return tables;
  }

  // No index serves keys of different affinities. Those of a copy are as declared, so once a table is copied
  // every key has to be.
  TableSet TablesToCopy() const {
    TableSet tables = UnindexedTables();
    TableSet misdeclared;
    bool keys_differ = false;
    for (const JoinTerm& term : TermsOf(plan_)) {
      const Affinity from = Describe(term.from).affinity;
      const Affinity to = Describe(term.to).affinity;
      // One pair that differs is enough. If two ids are declared as numbers and one file stores
      // its id as text, only that file's table is misdeclared, and its copy gets a NUMERIC id that
      // matches the other.
      keys_differ = keys_differ || from != to;
      if (from != DeclaredAffinity(term.from)) misdeclared.insert(term.from.table);
      if (to != DeclaredAffinity(term.to)) misdeclared.insert(term.to.table);
    }
    // Keys that are all misdeclared in the same way still match, so they are left alone as long as
    // nothing else is copied.
    if (keys_differ || !tables.empty()) tables.merge(misdeclared);
    return tables;
  }

  bool HasIndex(const JoinStep& step) const {
    // One indexed column among the terms will do, as SQLite can look the rows up by it and test
    // the remaining terms on them.
    return std::any_of(step.terms.begin(), step.terms.end(), [&](const JoinTerm& term) {
      const ColumnRef& own = term.to.table == step.table ? term.to : term.from;
      return IsIndexed(database_, stored_.at(step.table), own.schema().name);
    });
  }

  StoredColumn Describe(const ColumnRef& column) const {
    // A dBASE table has no definition in SQLite yet, so its declared type is used.
    if (!stored_.contains(column.table)) return {DeclaredAffinity(column)};
    return DescribeColumn(database_, stored_.at(column.table), column.schema().name);
  }

  SqliteTableName ShowDbaseFile(const TableSchema& table, const Columns& columns) {
    SqliteTableName name = NewName();
    // Tables without a stored name have to come from dBASE files; std::get throws for another
    // source.
    const CString path =
        std::get<DbaseFiles>(table.source).locator.Find(FromUtf8(table.location), table.alias);
    CreateVirtualTable(database_, name, ColumnList(columns), DbaseReader(path, columns));
    return name;
  }

  // An index is used only where its column has the affinity and the collation of the comparison. Other
  // columns have no affinity, since it would round long numbers.
  std::string Definition(const ColumnRef& column, const std::vector<Columns>& keys) const {
    std::string definition = QuoteForSqlite(column.schema().name);
    if (std::any_of(keys.begin(), keys.end(), [&](const Columns& key) { return Contains(key, column); })) {
      definition += DeclaredAffinity(column) == Affinity::kText ? " TEXT" : " NUMERIC";
      // Taken from the stored column, so that a key declared NOCASE is NOCASE in the copy and its
      // index too.
      if (const std::string collation = Describe(column).collation; !collation.empty())
        definition += " COLLATE " + QuoteForSqlite(collation);
    }
    return definition;
  }

  SqliteTableName CopyWithIndexes(const SqliteTableName& source, const Columns& columns,
                                  const std::vector<Columns>& keys) {
    SqliteTableName copy = NewName();
    std::vector<std::string> definitions;
    std::vector<std::string> values;
    for (const ColumnRef& column : columns) {
      definitions.push_back(Definition(column, keys));
      // Named one by one, because a stored table may have more columns than are needed, and in
      // another order.
      values.push_back(source.Column(column.schema().name));
    }
    database_.Execute(kEnlargeCache);
    database_.Execute("CREATE TABLE " + copy.Quoted() + " (" + JoinTexts(definitions, ", ") + ")");
    database_.Execute("INSERT INTO " + copy.Quoted() + " SELECT " + JoinTexts(values, ", ") + " FROM " +
                      source.Quoted());
    // The rows are in place by now, so each index is built in one go. It lands in the schema of
    // its own name, which is also that of the copy.
    for (const Columns& key : keys)
      database_.Execute("CREATE INDEX " + NewName().Quoted() + " ON " + copy.table + " (" + ColumnList(key) +
                        ")");
    return copy;
  }

  // One counter serves virtual tables, copies and indexes, because an index may not share its name
  // with a table of the same schema. A first dBASE table with one key takes staged0 for itself,
  // staged1 for its copy and staged2 for the index.
  SqliteTableName NewName() { return {kTemporarySchema, "staged" + std::to_string(name_count_++)}; }

  SqliteDatabase& database_;
  const JoinPlan& plan_;
  Columns requested_;
  const SqliteTableNames& stored_;
  size_t name_count_ = 0;
};

}  // namespace

SqliteTableNames StageTables(SqliteDatabase& database, const Select& select, const JoinPlan& plan,
                             const SqliteTableNames& stored) {
  return Stage(database, select, plan, stored).Run();
}

}  // namespace dictdriver::engine
