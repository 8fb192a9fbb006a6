/*
 * Opens a session on an ODBC data source and answers questions about the driver behind it. The
 * order of calls matters: the environment declares its ODBC version before the connection handle
 * is allocated from it, the login timeout is set before connecting, and the driver is asked its
 * name only afterwards. A failed connection becomes an EngineError whose code separates a refused
 * login from other failures and whose text has the password masked.
 */
#include "modules/engine/odbc/odbc_connection.h"

#include <algorithm>

#include "modules/engine/engine_error.h"
#include "platform/contracts/engine.h"

namespace dictdriver::engine {
namespace {

constexpr SQLULEN kLoginTimeoutSeconds = 30;

// The first two characters of an SQLSTATE are its class, so a prefix test catches 28000 and its
// relatives.
constexpr std::string_view kAuthorizationStateClass = "28";
constexpr std::string_view kCannotConnectState = "08001";

// PostgreSQL's driver has one state for every failure to connect; only the message tells them apart.
constexpr std::string_view kRefusalPhrases[] = {"authentication failed", "no password supplied",
                                                "no PostgreSQL user name"};

constexpr std::string_view kPostgresDriverPrefix = "psqlodbc";

// That driver's own attributes, without which it reads a whole result into memory.
constexpr SQLINTEGER kPostgresUseCursors = 65539;
constexpr SQLINTEGER kPostgresRowsPerFetch = 65541;
constexpr SQLULEN kRowsPerFetch = 2048;

// A state of class 28 is enough by itself. 08001 also covers failures such as an unreachable
// server, so it counts only together with one of the phrases.
bool IsRefusal(const OdbcDiagnosis& diagnosis) {
  if (diagnosis.state.starts_with(kAuthorizationStateClass)) return true;
  return diagnosis.state == kCannotConnectState &&
         std::any_of(std::begin(kRefusalPhrases), std::end(kRefusalPhrases), [&](std::string_view phrase) {
           return diagnosis.message.find(phrase) != std::string::npos;
         });
}

// Some drivers repeat what they were given.
std::string Without(std::string message, const std::string& secret) {
  constexpr std::string_view kMask = "***";
  // An empty text is found at every position, so the loop below would never end.
  if (secret.empty()) return message;
  // The search resumes behind the mask, because the mask may itself contain the secret: with "*"
  // as the password, "a*b" becomes "a***b" and the new asterisks are not replaced again.
  for (size_t at = message.find(secret); at != std::string::npos;
       at = message.find(secret, at + kMask.size())) {
    message.replace(at, secret.size(), kMask);
  }
  return message;
}

}  // namespace

// environment_ is declared before connection_, so this has run by the time the connection handle
// is allocated, which ODBC refuses while no version is set.
OdbcConnection::Environment::Environment() : OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
  Check(SQLSetEnvAttr(get(), SQL_ATTR_ODBC_VERSION, OdbcAttribute(SQL_OV_ODBC3), 0));
}

OdbcConnection::OdbcConnection(const CString& data_source, const CString& user, TextView password) {
  // The result is ignored, so a driver without this timeout is still tried.
  SQLSetConnectAttrW(handle(), SQL_ATTR_LOGIN_TIMEOUT, OdbcAttribute(kLoginTimeoutSeconds), 0);
  const SQLRETURN code = SQLConnectW(handle(), OdbcText(data_source.c_str()), SQL_NTS, OdbcText(user.c_str()),
                                     SQL_NTS, OdbcText(CString(password).c_str()), SQL_NTS);
  if (!SQL_SUCCEEDED(code)) {
    // Read before any other call on this handle, since the next one discards the records.
    const OdbcDiagnosis diagnosis = connection_.Diagnose();
    throw EngineError(ToUtf8(data_source) + ": " + Without(diagnosis.message, ToUtf8(password)),
                      IsRefusal(diagnosis) ? kMoreLogonInfoNeeded : E_FAIL);
  }
  // A driver may decline these wishes; only SELECT is ever sent.
  SQLSetConnectAttrW(handle(), SQL_ATTR_ACCESS_MODE, OdbcAttribute(SQL_MODE_READ_ONLY), 0);
  if (IsPostgres()) {
    SQLSetConnectAttrW(handle(), kPostgresUseCursors, OdbcAttribute(SQL_TRUE), SQL_IS_UINTEGER);
    SQLSetConnectAttrW(handle(), kPostgresRowsPerFetch, OdbcAttribute(kRowsPerFetch), SQL_IS_UINTEGER);
  }
}

std::optional<char> OdbcConnection::QuoteCharacter() const {
  char quote[8] = {};
  connection_.Check(SQLGetInfo(handle(), SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, nullptr));
  // ODBC reports a blank when quoted names are not supported.
  if (quote[0] == ' ' || quote[0] == '\0') return std::nullopt;
  return quote[0];
}

bool OdbcConnection::CanRereadInBlock() const {
  constexpr SQLUINTEGER kNeeded = SQL_GD_BLOCK | SQL_GD_BOUND | SQL_GD_ANY_COLUMN;
  SQLUINTEGER extensions = 0;
  // If the call fails, the mask stays 0 and the answer is no, which makes ServerRows fetch row by
  // row.
  SQLGetInfo(handle(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
  return (extensions & kNeeded) == kNeeded;
}

bool OdbcConnection::IsPostgres() const noexcept {
  char driver[64] = {};
  // On failure the name stays empty and the prefix does not match.
  SQLGetInfo(handle(), SQL_DRIVER_NAME, driver, sizeof driver, nullptr);
  return std::string_view(driver).starts_with(kPostgresDriverPrefix);
}

}  // namespace dictdriver::engine
