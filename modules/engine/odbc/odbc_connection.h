#pragma once

#include <optional>

#include "modules/engine/odbc/odbc_handle.h"

namespace dictdriver::engine {

// A read-only session on a database server. It does not keep the password.
class OdbcConnection {
 public:
  // `data_source` is a name that the machine's ODBC configuration knows. It is never made part of a
  // connection string, so it cannot choose a driver. Throws EngineError, with kMoreLogonInfoNeeded for a
  // refused login.
  OdbcConnection(const CString& data_source, const CString& user, TextView password);
  ~OdbcConnection() { SQLDisconnect(connection_.get()); }

  SQLHANDLE handle() const { return connection_.get(); }

  // Whether it goes through PostgreSQL's driver, which needs some things said that others do not.
  bool IsPostgres() const noexcept;

  // Nothing for a server without quoted names.
  std::optional<char> QuoteCharacter() const;

  // Whether a value that overflowed its place in a block of rows can be asked for again.
  bool CanRereadInBlock() const;

 private:
  struct Environment : OdbcHandle {
    Environment();
  };

  Environment environment_;
  OdbcHandle connection_{SQL_HANDLE_DBC, environment_.get()};
};

}  // namespace dictdriver::engine
