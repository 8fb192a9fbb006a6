/*
 * Turns a table in memory into an SQL script for SQLite or PostgreSQL, and runs such scripts on a
 * SQLite file. TableScript drops and recreates the table in one transaction, with types from
 * SqlTypeOf and values from SqlLiteral. WriteSqliteTable runs the SQLite form and answers a plan
 * that names the file without its folder.
 */
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "tests/kit/data_tables.h"

namespace dictdriver::kit {
namespace {

struct SqlType {
  const char* sqlite;
  const char* postgres;
};

// SQLite's integers are signed and 64 bits wide and its REAL is a double, so decimals and UINT64
// are kept as TEXT, which loses no digits. UINT32 needs bigint in PostgreSQL, as 4294967295 does
// not fit integer.
SqlType SqlTypeOf(DbValueType type) {
  switch (type) {
    case DB_TYPE_NUMBER: return {"REAL", "double precision"};
    case DB_TYPE_CURRENCY: return {"NUMERIC", "numeric(19, 4)"};
    case DB_TYPE_BOOLEAN: return {"INTEGER", "boolean"};
    case DB_TYPE_DATE: return {"TEXT", "date"};
    case DB_TYPE_TIME: return {"TEXT", "time"};
    case DB_TYPE_DATE_TIME: return {"TEXT", "timestamp"};
    case DB_TYPE_STRING: return {"TEXT", "varchar(255)"};
    case DB_TYPE_TRANSIENT_STRING:
    case DB_TYPE_LONG_STRING: return {"TEXT", "text"};
    case DB_TYPE_BLOB: return {"BLOB", "bytea"};
    case DB_TYPE_DECIMAL:
    case DB_TYPE_UINT64: return {"TEXT", "numeric"};
    case DB_TYPE_UINT32:
    case DB_TYPE_INT64: return {"INTEGER", "bigint"};
    default: return {"INTEGER", "integer"};
  }
}

std::string Quoted(std::string_view text, char quote) {
  std::string quoted(1, quote);
  // Doubling the quote keeps it inside the text: O'Hara becomes 'O''Hara'.
  for (const char c : text) quoted.append(c == quote ? 2 : 1, c);
  return quoted + quote;
}

std::string SqlLiteral(const Datum& datum, DbValueType type, SqlFlavour flavour) {
  if (!datum) return "NULL";
  // Goes into the script without quotes, so the datum must itself be a literal that the database
  // reads as a boolean.
  if (type == DB_TYPE_BOOLEAN) return *datum;
  // Numbers are quoted too; the column's type turns them back into numbers in both databases.
  if (type != DB_TYPE_BLOB) return Quoted(*datum, '\'');
  constexpr char kDigits[] = "0123456789abcdef";
  // The bytes 41 FF become X'41ff' for SQLite and '\x41ff' for PostgreSQL.
  std::string hex = flavour == SqlFlavour::kSqlite ? "X'" : "'\\x";
  for (const unsigned char byte : *datum) hex += {kDigits[byte / 16], kDigits[byte % 16]};
  return hex + "'";
}

}  // namespace

std::string TableScript(const DataTable& table, SqlFlavour flavour) {
  const std::string name = Quoted(ToUtf8(table.name), '"');
  std::string script = "BEGIN;\nDROP TABLE IF EXISTS " + name + ";\nCREATE TABLE " + name;
  const char* separator = " (";
  for (const ColumnPlan& column : table.columns) {
    const SqlType type = SqlTypeOf(column.type);
    // The first column gets the opening bracket and later ones a comma, so a table needs at least
    // one column.
    script += std::exchange(separator, ", ") + Quoted(ToUtf8(column.name), '"') + " " +
              (flavour == SqlFlavour::kSqlite ? type.sqlite : type.postgres);
  }
  script += ");\n";
  for (const std::vector<Datum>& row : table.rows) {
    script += "INSERT INTO " + name;
    for (size_t i = 0; i < row.size(); ++i) {
      script += (i == 0 ? " VALUES (" : ", ") + SqlLiteral(row[i], table.columns[i].type, flavour);
    }
    script += ");\n";
  }
  return script + "COMMIT;\n";
}

void RunSqliteScript(const std::filesystem::path& file, const std::string& script) {
  sqlite3* database = nullptr;
  const int opened = sqlite3_open(file.c_str(), &database);
  // sqlite3_open usually hands out a connection even when it fails. Owning it before the check
  // closes it on that path too, after the message has been read from it.
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(database, sqlite3_close);
  const std::string hasty = "PRAGMA synchronous = OFF;" + script;
  if (opened != SQLITE_OK || sqlite3_exec(database, hasty.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(database));
  }
}

TablePlan WriteSqliteTable(const std::filesystem::path& file, const DataTable& table) {
  RunSqliteScript(file, TableScript(table, SqlFlavour::kSqlite));
  return {table.name, InEmbeddedDatabase(FromUtf8(file.filename().native())), table.columns};
}

}  // namespace dictdriver::kit
