#pragma once

#include <memory>

#include "driver/errors/error_records.h"
#include "driver/logon/logon_handle.h"

namespace dictdriver::driver {

// One call of DbLogonServer. The host gets the handle and the answer as they stand, whatever the status.
class LogonCall {
 public:
  LogonCall(const DbLogonInfo& info, const char16_t* directory, TextView language, DbErrorInfo** error);

  // Without a handle it opens the dictionary, saves the connection, makes the engine and logs the sources on.
  // With the handle of an earlier call it goes on with the source that did not log on.
  DbStatus Run(LogonHandle* handle);

  // Leaves `handle` alone unless the call has made one. The answer may be null.
  void HandOver(LogonHandle*& handle, DbLogonInfo*& answer) && noexcept;

 private:
  DbStatus Begin();
  DbStatus Resume(LogonHandle& handle);
  DbStatus CreateEngine(LogonHandle& handle, TextView named_dictionary);
  DbStatus LogonSources(LogonHandle& handle, HostOffer offer, const CString& location);
  void AnswerWithLogonData(ByteView data);
  // The location that the host's properties name at their top level, for the answer to tell where the
  // dictionary is when the connection has no path.
  CString NamedLocation() const;

  const DbPropertyCollection* properties_;
  ByteView logon_data_;
  CString report_directory_;
  TextView language_;
  ErrorReporter errors_;
  std::unique_ptr<LogonHandle> new_handle_;
  Owned<DbLogonInfo> answer_;
};

}  // namespace dictdriver::driver
