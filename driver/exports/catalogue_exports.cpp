// The exports of dictdriver/catalogue.h.
#include "driver/catalogue/catalogue.h"
#include "driver/exports/guarded.h"
#include "driver/logon/logon_handle.h"

using namespace dictdriver;
using namespace dictdriver::driver;

namespace {

// Two frames work together here. Run turns a Failure or a lack of memory into records under the
// message `failure`, and Guarded turns whatever else is thrown into DB_FAILED. GetView is called
// inside the step, so a failure to get the view is reported in the same way.
template <typename Fetch>
DbStatus FromView(LogonHandle& handle, DbErrorInfo** error, MessageId failure, Fetch fetch) {
  return Guarded([&] {
    return ErrorReporter(error, handle.language).Run(failure, [&] { fetch(handle.connection.GetView()); });
  });
}

}  // namespace

DbStatus DbFetchTableList(LogonHandle* handle, uintptr_t, uintptr_t, uintptr_t, DbTableInfo*** tables,
                          uint32_t* count, DbErrorInfo** error) {
  if (!tables || !count) return DB_INVALID_ARGUMENT;
  // A missing handle answers DB_FAILED here and in DbFetchTableInfo, but DB_INVALID_ARGUMENT in
  // DbFetchTableFields and DbGetForeignKeyInfo.
  if (!handle) return DB_FAILED;
  *count = 0;
  return FromView(*handle, error, message::kNoTables,
                  [&](const DictionaryView& view) { FetchTableList(view).HandOver(*count, *tables); });
}

DbStatus DbFetchTableInfo(LogonHandle* handle, const char16_t* tableName, DbTableInfo** info,
                          DbErrorInfo** error) {
  if (!info) return DB_INVALID_ARGUMENT;
  if (!handle) return DB_FAILED;
  // The host's pointer is assigned only once the fetch has succeeded. From then on the host owns
  // the record and gives it back through DbFreeTableInfo.
  return FromView(*handle, error, message::kViewEmpty, [&](const DictionaryView& view) {
    *info = FetchTableInfo(view, ViewOf(tableName)).release();
  });
}

DbStatus DbFetchTableFields(LogonHandle* handle, const DbTableInfo* table, uintptr_t, uintptr_t, uintptr_t,
                            uint32_t* count, DbFieldInfo*** fields, DbErrorInfo** error) {
  if (!handle || !count || !fields) return DB_INVALID_ARGUMENT;
  // Comes before the outputs are cleared, so a refused table leaves *count and *fields as the host
  // had them.
  if (Member(table, &DbTableInfo::kind) != DB_TABLE_OF_VIEW) return DB_INVALID_ARGUMENT;
  *count = 0;
  *fields = nullptr;
  return FromView(*handle, error, message::kNoFields, [&](const DictionaryView& view) {
    FetchTableFields(view, *table, handle->language).HandOver(*count, *fields);
  });
}

DbStatus DbGetForeignKeyInfo(LogonHandle* handle, const DbTableInfo* firstTable,
                             const DbTableInfo* secondTable, uint32_t* count, DbForeignKeyInfo*** keys,
                             uintptr_t) {
  // Cleared ahead of the checks, so that even a refused call leaves a null list.
  if (keys) *keys = nullptr;
  // Either table may be null, but not both.
  if (!handle || (!firstTable && !secondTable) || !count || !keys) return DB_INVALID_ARGUMENT;
  // This export has no error argument, so the status is all that the host learns of a failure.
  return Guarded([&] {
    FetchForeignKeys(firstTable, secondTable).HandOver(*count, *keys);
    return DB_OK;
  });
}

DbStatus DbFetchTableQualifiers(uintptr_t, uintptr_t, uintptr_t, uint32_t* count, void** qualifiers,
                                uintptr_t) {
  // Success with an empty list is the answer for any logon, and DbFreeTableQualifiers therefore
  // has nothing to free.
  if (!count || !qualifiers) return DB_INVALID_ARGUMENT;
  *count = 0;
  *qualifiers = nullptr;
  return DB_OK;
}

DbStatus DbFetchTableParameters(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return DB_OK; }

DbStatus DbFreeTableList(const uint32_t* count, DbTableInfo** tables) {
  // The count comes by pointer here, unlike in the other list exports, and a null pointer counts
  // as 0.
  DestroyList(count ? *count : 0, tables);
  return DB_OK;
}

DbStatus DbFreeTableInfo(DbTableInfo* info) {
  DestroyRecord(info);
  return DB_OK;
}

DbStatus DbFreeFieldList(uint32_t count, DbFieldInfo** fields) {
  DestroyList(count, fields);
  return DB_OK;
}

DbStatus DbFreeForeignKeyInfoList(uint32_t count, DbForeignKeyInfo** keys) {
  DestroyList(count, keys);
  return DB_OK;
}

DbStatus DbFreeTableQualifiers(uintptr_t, uintptr_t) { return DB_OK; }

DbStatus DbFreeParametersList(uintptr_t, uintptr_t) { return DB_OK; }
