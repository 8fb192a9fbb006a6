#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "platform/text.h"

namespace dictdriver::engine {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

// ODBC declares even the texts that it only reads as writable.
inline SQLWCHAR* OdbcText(const char16_t* text) {
  return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text));
}

// A numeric attribute travels in the place of a pointer.
inline SQLPOINTER OdbcAttribute(SQLULEN value) {
  return reinterpret_cast<SQLPOINTER>(value);  // NOLINT(performance-no-int-to-ptr)
}

// What the driver manager, the driver or the server said about the latest failure.
struct OdbcDiagnosis {
  std::string state;  // the five characters of the first record
  std::string message;
};

// Owns an environment, a connection or a statement.
class OdbcHandle {
 public:
  // Throws EngineError.
  OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
  ~OdbcHandle() { SQLFreeHandle(type_, handle_); }
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;

  SQLHANDLE get() const { return handle_; }

  OdbcDiagnosis Diagnose() const;

  // Throws the diagnosis as an EngineError unless `code` is a success.
  void Check(SQLRETURN code) const;

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

}  // namespace dictdriver::engine
