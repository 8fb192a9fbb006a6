/*
 * Allocates an ODBC handle and turns failures on it into EngineError. Check lets SQL_SUCCESS and
 * SQL_SUCCESS_WITH_INFO pass; for other codes it throws the text that Diagnose gathers from the
 * handle's records.
 */
#include "modules/engine/odbc/odbc_handle.h"

#include "modules/engine/engine_error.h"

namespace dictdriver::engine {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
    throw EngineError("The ODBC driver manager refuses a new handle.");
  }
}

OdbcDiagnosis OdbcHandle::Diagnose() const {
  constexpr SQLSMALLINT kMostRecords = 8;
  constexpr SQLSMALLINT kLongestMessage = 1024;
  OdbcDiagnosis diagnosis;
  // Records count from 1, and the first unsuccessful read, normally SQL_NO_DATA, ends the list.
  for (SQLSMALLINT record = 1; record <= kMostRecords; ++record) {
    char16_t state[SQL_SQLSTATE_SIZE + 1] = {};
    char16_t message[kLongestMessage + 1] = {};
    SQLINTEGER native_code = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(type_, handle_, record, OdbcText(state), &native_code,
                                      OdbcText(message), kLongestMessage, &length))) {
      break;
    }
    // The state comes from the first record, which ODBC ranks highest, while the messages of all
    // records read are joined with spaces.
    if (diagnosis.state.empty()) diagnosis.state = ToUtf8(state);
    if (!diagnosis.message.empty()) diagnosis.message += ' ';
    diagnosis.message += ToUtf8(Trimmed(TextView(message), u" \n"));
  }
  if (diagnosis.message.empty()) diagnosis.message = "The ODBC driver failed without saying why.";
  return diagnosis;
}

void OdbcHandle::Check(SQLRETURN code) const {
  if (!SQL_SUCCEEDED(code)) throw EngineError(Diagnose().message);
}

}  // namespace dictdriver::engine
