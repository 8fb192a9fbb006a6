// The exports of dictdriver/logon.h and dictdriver/properties.h.
#include <utility>

#include "driver/exports/guarded.h"
#include "driver/logon/logon.h"
#include "driver/logon/logon_data.h"
#include "driver/logon/logon_dialog.h"
#include "tolib/text_compare.h"

using namespace dictdriver;
using namespace dictdriver::driver;

DbStatus DbLogonServer(const DbLogonInfo* logonInfo, DbLogonInfo** outLogonInfo, uintptr_t,
                       const char16_t* directory, const char16_t* language, LogonHandle** handle,
                       DbErrorInfo** error) {
  // Cleared before the arguments are checked, so the host finds null here after a refused call
  // too.
  if (outLogonInfo) *outLogonInfo = nullptr;
  if (!logonInfo || !outLogonInfo || !handle) return DB_INVALID_ARGUMENT;
  return Guarded([&] {
    LogonCall call(*logonInfo, directory, ViewOf(language), error);
    // The status is held back until HandOver has run, so a logon that fails by its status still
    // hands over its logon information. If Run throws instead, HandOver is skipped and
    // *outLogonInfo stays null.
    const DbStatus status = call.Run(*handle);
    std::move(call).HandOver(*handle, *outLogonInfo);
    return status;
  });
}

DbStatus DbLogoffServer(LogonHandle* handle, uintptr_t) {
  // Ends the host's ownership of the handle. Deleting a null one does nothing.
  delete handle;
  return DB_OK;
}

DbStatus DbFetchServerName(LogonHandle* handle, char16_t** name, DbErrorInfo**) {
  if (!name) return DB_INVALID_ARGUMENT;
  if (!handle) return DB_FAILED;
  return Guarded([&] {
    const CString& server_name = handle->connection.GetServerName();
    *name = server_name.empty() ? nullptr : DupWideString(server_name).release();
    return DB_OK;
  });
}

DbStatus DbFetchLogonUIInfo(LogonHandle* handle, const DbLogonInfo* logonInfo, const char16_t* directory,
                            const char16_t* language, DbLogonInfo** outLogonInfo, DbErrorInfo** error) {
  if (!outLogonInfo) return DB_INVALID_ARGUMENT;
  *outLogonInfo = nullptr;
  const ErrorReporter errors(error, ViewOf(language));
  const DbPropertyCollection* properties = PropertiesOf(logonInfo);
  // A missing collection is an error, unlike an empty one, which asks for the dictionary dialog
  // below.
  if (!properties) return errors.Report(DB_INVALID_ARGUMENT, message::kNullServerHandle);
  return Guarded([&] {
    if (ItemsOf(properties).empty()) {
      *outLogonInfo =
          DescribeDictionaryDialog(*logonInfo, ReportDirectory(directory), ViewOf(language)).release();
      return DB_OK;
    }
    // Only a filled collection needs a logon with a bridge, so the handle is not tested before
    // this point.
    if (!handle || !handle->bridge) return errors.Report(DB_FAILED, message::kNullServerHandle);
    Owned<DbLogonInfo> answer;
    const DbStatus status = handle->bridge->FetchLogonUIInfo(answer, errors);
    // A bridge may answer DB_OK without a record. That status is passed on, and *outLogonInfo
    // stays null.
    if (status != DB_OK || !answer) return status;
    // Done before the release, so that an exception here leaves the host with null and not with a
    // half-filled record.
    CarryOverDictionaryProperties(properties, *answer->properties);
    *outLogonInfo = answer.release();
    return DB_OK;
  });
}

DbStatus DbHandleUIPropertyRequest(LogonHandle* handle, uint32_t request, const char16_t* name, uintptr_t,
                                   const char16_t* language, const DbPropertyCollection* in,
                                   DbPropertyCollection** out, DbErrorInfo** error) {
  // Comes first, so a logon without a bridge answers DB_NOT_IMPLEMENTED whatever the other
  // arguments are.
  if (!handle || !handle->bridge) return DB_NOT_IMPLEMENTED;
  if (!out) return DB_INVALID_ARGUMENT;
  return Guarded([&] {
    return handle->bridge->HandleUIPropertyRequest(request, ViewOf(name), in, *out,
                                                   ErrorReporter(error, ViewOf(language)));
  });
}

DbStatus DbMatchLogonInfo(const DbLogonInfo* first, const DbLogonInfo* second, const char16_t* firstDirectory,
                          const char16_t* secondDirectory, const char16_t*, const void* required,
                          uint16_t* match) {
  if (match) *match = false;
  // `required` has to be there, but nothing reads what it points to.
  if (!first || !second || !required || !match) return DB_INVALID_ARGUMENT;
  return Guarded([&] {
    const std::optional<CString> one = GetDictionaryLocation(first, ReportDirectory(firstDirectory));
    const std::optional<CString> other = GetDictionaryLocation(second, ReportDirectory(secondDirectory));
    *match = one && other && IsSameDictionaryPath(*one, *other);
    return DB_OK;
  });
}

DbStatus DbFreeLogonInfo(DbLogonInfo* info) {
  // Set whatever it held before, and ahead of DestroyRecord, since the record cannot be touched
  // afterwards.
  if (info) info->ownsLogonData = true;
  DestroyRecord(info);
  return DB_OK;
}

DbStatus DbFreePropertyCollection(DbPropertyCollection* properties) {
  DestroyRecord(properties);
  return DB_OK;
}
