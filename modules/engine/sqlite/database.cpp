#include "modules/engine/sqlite/database.h"

#include "modules/engine/engine_error.h"
#include "platform/file_system.h"

namespace dictdriver::engine {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;
constexpr int kPrimaryCodeMask = 0xFF;  // an extended code keeps its primary code in the low byte

}  // namespace

// An absolute path cannot be taken for a URI, whose parameters could open the file for writing.
SqliteDatabase::SqliteDatabase(const std::string& absolute_path) {
  sqlite3* opened = nullptr;
  const int code = sqlite3_open_v2(absolute_path.empty() ? ":memory:" : absolute_path.c_str(), &opened,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  handle_.reset(opened);
  CheckFile(absolute_path, code);
  Check(sqlite3_db_config(handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr));
  Check(sqlite3_db_config(handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr));
  Check(sqlite3_db_config(handle(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr));
  Check(sqlite3_busy_timeout(handle(), kBusyTimeoutMilliseconds));
  // Only reading shows whether the file is a database, and later messages would not say which file it was.
  CheckFile(absolute_path,
            sqlite3_exec(handle(), "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr));
  Execute("PRAGMA case_sensitive_like = ON");
}

void SqliteDatabase::Attach(const std::string& absolute_path, const std::string& schema) {
  const SqliteStatement attach = Prepare("ATTACH ?1 AS ?2", {absolute_path, schema});
  const int code = sqlite3_step(attach.get());
  if (code != SQLITE_DONE) CheckFile(absolute_path, code);
}

void SqliteDatabase::Execute(const std::string& sql) { Step(Prepare(sql).get()); }

SqliteStatement SqliteDatabase::Prepare(const std::string& sql,
                                        std::initializer_list<std::string> texts) const {
  sqlite3_stmt* prepared = nullptr;
  Check(sqlite3_prepare_v2(handle(), sql.c_str(), -1, &prepared, nullptr));
  SqliteStatement statement(prepared);
  int position = 0;
  for (const std::string& text : texts)
    Check(sqlite3_bind_text(prepared, ++position, text.c_str(), -1, SQLITE_TRANSIENT));
  return statement;
}

bool SqliteDatabase::HasTable(const std::string& table) const {
  const int code =
      sqlite3_exec(handle(), ("SELECT 1 FROM " + table + " LIMIT 0").c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_ERROR) Check(code);
  return code == SQLITE_OK;
}

void SqliteDatabase::Fail(int code) const {
  if (code == SQLITE_NOMEM) throw std::bad_alloc();
  throw EngineError(sqlite3_errmsg(handle()));
}

void SqliteDatabase::CheckFile(const std::string& path, int code) const {
  if (code == SQLITE_OK) return;
  if (code == SQLITE_NOMEM) throw std::bad_alloc();
  throw EngineError(path + ": " + sqlite3_errmsg(handle()) + SystemReason(code));
}

// Only where the file could not be opened or read is the last refusal of the system the one that counts.
std::string SqliteDatabase::SystemReason(int code) const {
  const int primary = code & kPrimaryCodeMask;
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR) return {};
  const int error = sqlite3_system_errno(handle());
  return error == 0 ? std::string() : " (" + ToUtf8(platform::SystemErrorText(error)) + ")";
}

}  // namespace dictdriver::engine
