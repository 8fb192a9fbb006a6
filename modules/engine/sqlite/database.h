// SQLite's handles, owned. Failures are thrown as EngineError, or as std::bad_alloc.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <new>
#include <string>

#include "modules/engine/rows/cell.h"

namespace dictdriver::engine {

struct SqliteCloser {
  void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

// A connection for one thread. It can write to no file, trusts no file's schema and loads no extension.
class SqliteDatabase {
 public:
  // Without a path, it has only its temporary tables.
  explicit SqliteDatabase(const std::string& absolute_path = {});

  sqlite3* handle() const { return handle_.get(); }

  void Attach(const std::string& absolute_path, const std::string& schema);
  void Execute(const std::string& sql);
  // `texts` are bound to its first parameters.
  SqliteStatement Prepare(const std::string& sql, std::initializer_list<std::string> texts = {}) const;

  // Whether `table`, quoted and qualified, is a table or a view.
  bool HasTable(const std::string& table) const;

  // Whether there is another row.
  bool Step(sqlite3_stmt* statement) const {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) Fail(code);
    return code == SQLITE_ROW;
  }

  void Check(int code) const {
    if (code != SQLITE_OK) Fail(code);
  }

 private:
  [[noreturn]] void Fail(int code) const;
  void CheckFile(const std::string& path, int code) const;
  // The system's reason after a failure of `code`, in brackets with a blank before them; empty when none.
  std::string SystemReason(int code) const;

  std::unique_ptr<sqlite3, SqliteCloser> handle_;
};

// The cell borrows from the value.
inline Cell CellOf(sqlite3_value* value) {
  const auto bytes = [value](const void* data) {
    return std::string_view(static_cast<const char*>(data), sqlite3_value_bytes(value));
  };
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return Cell::Integer(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return Cell::Real(sqlite3_value_double(value));
    case SQLITE_BLOB: return Cell::Blob(bytes(sqlite3_value_blob(value)));
    case SQLITE_TEXT:
      if (const unsigned char* text = sqlite3_value_text(value)) return Cell::Text(bytes(text));
      throw std::bad_alloc();
    default: return {};
  }
}

}  // namespace dictdriver::engine
