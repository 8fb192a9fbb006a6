/*
 * Runs a query on a new connection and hands out its rows one by one. SqliteFiles opens the first
 * SQLite file and attaches the others, StageTables adds the dBASE tables and any copies, and the
 * SQL is written with the resulting names. The steps depend on that order, because a statement can
 * be prepared only once its tables exist. SqliteRows then owns both connection and statement until
 * the caller is done.
 */
#include "modules/engine/sqlite/sqlite_query.h"

#include <algorithm>

#include "modules/engine/append_unique.h"
#include "modules/engine/sql/sql_writer.h"
#include "modules/engine/sqlite/sqlite_dialect.h"
#include "modules/engine/sqlite/staging.h"
#include "platform/path.h"

namespace dictdriver::engine {
namespace {

class SqliteRows final : public RowSource {
 public:
  SqliteRows(SqliteDatabase database, SqliteStatement statement)
      : database_(std::move(database)),
        statement_(std::move(statement)),
        column_count_(sqlite3_column_count(statement_.get())) {}

  bool Fetch(Row& row) override {
    if (!database_.Step(statement_.get())) return false;
    for (int i = 0; i < column_count_; ++i) row.Add(CellOf(sqlite3_column_value(statement_.get(), i)));
    return true;
  }

 private:
  // Declared before the statement, so that the statement is destroyed first, while its connection
  // is still open.
  SqliteDatabase database_;
  SqliteStatement statement_;
  int column_count_;
};

// The SQLite files of one query, each once. The first is the connection's own, and the others are attached.
class SqliteFiles {
 public:
  explicit SqliteFiles(const std::vector<const TableSchema*>& tables) {
    for (const TableSchema* table : tables) {
      const auto* file = std::get_if<SqliteFile>(&table->source);
      if (!file) continue;
      const std::string path = platform::NativePath(file->locator.Find(file->path, table->alias));
      AppendUnique(paths_, path);
      // Tables in the files a, b and a get the schemas main, file1 and main, since a path already
      // listed keeps its place.
      schemas_[table] = SchemaName(std::find(paths_.begin(), paths_.end(), path) - paths_.begin());
    }
  }

  SqliteDatabase Open() const {
    // A query over dBASE files alone has no path here, but still needs a connection for its staged
    // tables.
    SqliteDatabase database(paths_.empty() ? std::string() : paths_.front());
    for (size_t i = 1; i < paths_.size(); ++i) database.Attach(paths_[i], SchemaName(i));
    return database;
  }

  // A dot is either part of the table's name, or ends a qualifier that means nothing to SQLite.
  SqliteTableNames TableNames(const SqliteDatabase& database) const {
    SqliteTableNames names;
    for (const auto& [table, schema] : schemas_) {
      SqliteTableName& name = names[table] = {schema, table->full_name};
      // The full name wins if such a table exists. Looking it up needs the files attached, so this
      // comes after Open().
      if (table->full_name != table->short_name && !database.HasTable(name.Quoted()))
        name.table = table->short_name;
    }
    return names;
  }

 private:
  static std::string SchemaName(size_t file) { return file == 0 ? "main" : "file" + std::to_string(file); }

  std::vector<std::string> paths_;
  std::unordered_map<const TableSchema*, std::string> schemas_;
};

}  // namespace

std::unique_ptr<RowSource> RunInSqlite(const Select& select, const JoinPlan& plan) {
  const SqliteFiles files(TablesOf(plan));
  SqliteDatabase database = files.Open();
  // Has to precede Prepare(), because the dialect registers a function that the SQL may call.
  const SqliteDialect dialect(database, StageTables(database, select, plan, files.TableNames(database)));
  const SqlStatement sql = WriteSql(select, plan, dialect);
  SqliteStatement statement = database.Prepare(sql.text);
  int position = 0;
  for (const Literal& value : sql.parameters) dialect.Bind(statement.get(), ++position, value);
  // The dialect refers to the local `database`, so the binding must be finished before the
  // connection is moved away.
  return std::make_unique<SqliteRows>(std::move(database), std::move(statement));
}

}  // namespace dictdriver::engine
