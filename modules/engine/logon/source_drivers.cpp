#include "modules/engine/logon/source_drivers.h"

#include "modules/engine/engine_error.h"
#include "modules/engine/odbc/odbc_connection.h"
#include "platform/contracts/engine.h"

namespace dictdriver::engine {
namespace {

DataSource LogOnToSqlite(const LogonRequest& request, TextView, const FileLocator& locator) {
  if (request.database.empty()) throw EngineError("No database file is named.", kMoreLogonInfoNeeded);
  return SqliteFile{locator, request.database};
}

DataSource LogOnToDbase(const LogonRequest&, TextView, const FileLocator& locator) {
  return DbaseFiles{locator};
}

DataSource LogOnToServer(const LogonRequest& request, TextView password, const FileLocator&) {
  if (request.server.empty()) throw EngineError("No data source is named.", kMoreLogonInfoNeeded);
  return std::make_shared<OdbcConnection>(request.server, request.user, password);
}

bool SameDatabase(const LogonRequest& granted, const LogonRequest& wanted) {
  return granted.database == wanted.database;
}

bool AnyFile(const LogonRequest&, const LogonRequest&) { return true; }

// A table that names no user is content with whoever has logged on.
bool SameServerAndUser(const LogonRequest& granted, const LogonRequest& wanted) {
  return EqualsIgnoringAsciiCase(granted.server, wanted.server) &&
         (wanted.user.empty() || granted.user == wanted.user);
}

constexpr TextView kSqliteDialog[] = {kDatabaseNameProperty};
constexpr TextView kServerDialog[] = {kServerNameProperty, kUserIdProperty, kPasswordProperty};

constexpr SourceDriver kSourceDrivers[] = {
    {u"qvdb_lglite", kSqliteDialog, SameDatabase, LogOnToSqlite},
    {u"qvdb_lgxbase", {}, AnyFile, LogOnToDbase},
    {u"odbc", kServerDialog, SameServerAndUser, LogOnToServer},
};

}  // namespace

const SourceDriver* FindSourceDriver(TextView name) {
  for (const SourceDriver& driver : kSourceDrivers) {
    if (driver.name == name) return &driver;
  }
  return nullptr;
}

}  // namespace dictdriver::engine
