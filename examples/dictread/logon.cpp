/*
 * Logs on by calling DbLogonServer on one handle until it answers DB_OK. Conversation keeps the
 * handle, the last status, the last reply and the last errors between calls. Open sends the first
 * request; after that AnswerDataSource reads from the reply which data source wants a password,
 * and sends it. When no answer can help, Fail throws the driver's messages together with hints for
 * the user.
 */
#include "examples/dictread/logon.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "examples/dictread/password.h"
#include "examples/dictread/properties.h"
#include "examples/dictread/utf8.h"

namespace dictread {
namespace {

constexpr char kPasswordSources[] = "DICTREAD_PASSWORD, or a prompt when dictread runs on a terminal.";

// What unixODBC's driver manager says of a data source that no odbc.ini defines.
constexpr std::string_view kUnknownDataSource = "Data source name not found";
constexpr char kWhereDataSourcesAre[] =
    "ODBC data sources are defined in ~/.odbc.ini, or the file that ODBCINI names, and in odbc.ini in "
    "/etc, or in the folder that ODBCSYSINI names; docs/database-servers.md shows one.";

// An empty file fails too: the driver would take it for a logon without data.
std::string ReadLogonData(const std::string& path) {
  std::ostringstream data;
  // Inserting a stream buffer that yields no characters sets the fail bit, so this one test covers
  // a file that does not open and an empty one.
  if (!(data << std::ifstream(path, std::ios::binary).rdbuf()))
    throw std::runtime_error("cannot read logon data from " + path);
  return data.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary);
  // The flush is part of the test, because a write error may show only when the buffer is emptied.
  if (!(file << contents << std::flush)) throw std::runtime_error("cannot write " + path);
}

// The calls of DbLogonServer that one handle takes.
class Conversation {
 public:
  // The path is made absolute so that parent_path() in Send gives a folder even for a bare file
  // name.
  Conversation(const Driver& driver, const Options& options)
      : driver_(driver),
        options_(options),
        dictionary_(options.file.empty() ? std::filesystem::path()
                                         : std::filesystem::absolute(options.file)) {}

  Owned<LogonHandle> Run() {
    Open();
    // Copied from the reply to the first call, since each answer in the loop replaces reply_. It
    // is written to the file only once the logon has succeeded.
    const std::string logon_data = LogonData();
    while (status_ != DB_OK) {
      if (!AnswerDataSource()) Fail();
    }
    if (options_.save_path) WriteFile(*options_.save_path, logon_data);
    return std::move(handle_);
  }

 private:
  void Open() {
    Properties properties;
    if (options_.user) properties.AddText(DB_PROPERTY_USER_ID, ToUtf16(*options_.user));
    if (options_.restore_path) properties.AddTrue(DB_PROPERTY_USE_CACHED_DICTIONARY);
    Send(properties, options_.restore_path ? ReadLogonData(*options_.restore_path) : "");
  }

  [[noreturn]] void Fail() const {
    try {
      // Driver::Fail is used for its reading of the error records; the exception is caught at once
      // to add the hints.
      Driver::Fail(status_, errors_.get());
    } catch (const DriverError& error) {
      throw LogonFailure(error, HintsFor(error));
    }
  }

  std::vector<std::string> HintsFor(const DriverError& error) const {
    std::vector<std::string> hints;
    // Only the first error record decides whether the hint about user and password is given.
    if (errors_ && errors_->status == DB_MORE_LOGON_INFO_NEEDED) {
      hints.push_back(options_.user ? "The password of " + *options_.user + " comes from " + kPasswordSources
                                    : "Name the user with --user NAME; the password comes from " +
                                          std::string(kPasswordSources));
    }
    const auto& messages = error.messages();
    if (std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
          return message.find(kUnknownDataSource) != std::string::npos;
        })) {
      hints.emplace_back(kWhereDataSourcesAre);
    }
    return hints;
  }

  // False when no password can help: the trouble is of another kind, or this source has refused one already.
  bool AnswerDataSource() {
    if (!reply_ || !errors_ || errors_->status != DB_MORE_LOGON_INFO_NEEDED) return false;
    const DbPropertyCollection& asked = *reply_->properties;
    const std::u16string server = TextOf(asked, DB_PROPERTY_SERVER_NAME);
    const std::u16string user = options_.user ? ToUtf16(*options_.user) : TextOf(asked, DB_PROPERTY_USER_ID);
    // emplace reports false for a pair that is already there. If server db1 with database sales
    // asks again after its answer, the password was refused, and Run fails instead of prompting
    // without end.
    if (!answered_.emplace(server, TextOf(asked, DB_PROPERTY_DATABASE_NAME)).second) return false;

    const auto password =
        AskForPassword("Password of " + ToUtf8(user.c_str()) + " on " + ToUtf8(server.c_str()) + ": ");
    // status_ and errors_ still hold the driver's last answer, so Run reports that as the failure.
    if (!password) return false;
    Properties answers;
    answers.AddText(DB_PROPERTY_USER_ID, user);
    answers.AddText(DB_PROPERTY_PASSWORD, ToUtf16(*password));
    Send(answers, "");
    return true;
  }

  // The dictionary's folder serves as the report's, so that logon data finds a file that has moved. Without
  // a FILE, the logon data alone names the dictionary, and the current folder serves.
  void Send(Properties& properties, const std::string& logon_data) {
    if (!dictionary_.empty())
      properties.AddText(DB_PROPERTY_DICTIONARY_LOCATION, ToUtf16(dictionary_.native()));
    // The request only points into properties and logon_data, so both have to live until the call
    // returns.
    const DbLogonInfo request{
        .size = sizeof request,
        .properties = properties.collection(),
        .logonData = logon_data.empty() ? nullptr : reinterpret_cast<const uint8_t*>(logon_data.data()),
        .logonDataLength = static_cast<uint32_t>(logon_data.size())};
    const std::u16string folder =
        ToUtf16((dictionary_.empty() ? std::filesystem::current_path() : dictionary_.parent_path()).native());
    // The handle goes in and comes back through the same argument, null on the first call. handle_
    // gives it up beforehand; otherwise the reset below would log off the old pointer, even if the
    // driver returned the same one.
    LogonHandle* handle = handle_.release();
    DbLogonInfo* reply = nullptr;
    DbErrorInfo* errors = nullptr;
    status_ = driver_.DbLogonServer(&request, &reply, 0, folder.c_str(), u"en", &handle, &errors);
    handle_.reset(handle);
    // This frees the previous reply, so nothing that refers into it, such as `asked` in
    // AnswerDataSource, may be used after Send.
    reply_.reset(reply);
    errors_.reset(errors);
  }

  std::string LogonData() const {
    if (!reply_ || !reply_->logonData) return {};
    // The length is given because the data is bytes, and a zero among them must not end it.
    return {reinterpret_cast<const char*>(reply_->logonData), reply_->logonDataLength};
  }

  const Driver& driver_;
  const Options& options_;
  std::filesystem::path dictionary_;
  std::set<std::pair<std::u16string, std::u16string>> answered_;  // server and database

  DbStatus status_ = DB_OK;
  // The deleter holds its own copy of the function pointer, so it still works after the handle has
  // left the Conversation. The Driver must outlive the handle, as its destructor terminates and
  // unloads the library.
  Owned<LogonHandle> handle_{nullptr,
                             [log_off = driver_.DbLogoffServer](LogonHandle* handle) { log_off(handle, 0); }};
  Owned<DbLogonInfo> reply_{nullptr, driver_.DbFreeLogonInfo};
  Owned<DbErrorInfo> errors_{nullptr, driver_.DbFreeErrorInfo};
};

}  // namespace

Owned<LogonHandle> LogOn(const Driver& driver, const Options& options) {
  return Conversation(driver, options).Run();
}

}  // namespace dictread
