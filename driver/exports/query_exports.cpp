// The exports of dictdriver/query.h and dictdriver/rowset.h.
#include <memory>

#include "driver/errors/engine_calls.h"
#include "driver/exports/guarded.h"
#include "driver/logon/logon_handle.h"
#include "driver/rowset/formula_values.h"
#include "driver/rowset/rowset.h"

using namespace dictdriver;
using namespace dictdriver::driver;

namespace {

template <typename Step>
DbStatus WithBridge(LogonHandle& handle, DbErrorInfo** error, MessageId failure, Step step) {
  const ErrorReporter errors(error, handle.language);
  if (!handle.bridge) return errors.Report(DB_FAILED, message::kEngineNotInitialized);
  return Guarded([&] { return errors.Run(failure, [&] { step(*handle.bridge); }); });
}

template <typename Step>
DbStatus WithRowset(DbRowset* rowset, DbErrorInfo** error, MessageId failure, Step step) {
  if (!rowset) return ErrorReporter(error).Report(DB_INVALID_ARGUMENT, message::kNullRowsetHandle);
  const ErrorReporter errors(error, rowset->GetLanguage());
  return Guarded([&] { return errors.Run(failure, [&] { WithPlainFailure(step); }); });
}

DbStatus ReadColumn(DbRowset* rowset, const DbFieldBinding& binding, VARIANT& value, DbErrorInfo** error) {
  if (binding.engine_field) return Attempt(binding.engine_field->GetValue(&value)) ? DB_OK : DB_FAILED;
  if (!binding.formula) return DB_FAILED;
  if (!rowset) return DB_INVALID_ARGUMENT;
  return rowset->ReadColumnValue(*binding.formula, value, ErrorReporter(error, rowset->GetLanguage()));
}

}  // namespace

DbStatus DbBuildCommand(LogonHandle* handle, const DbQueryDefinition* query, uintptr_t, uintptr_t, uintptr_t,
                        DbErrorInfo** error) {
  if (!handle) return ErrorReporter(error).Report(DB_FAILED, message::kNullServerHandle);
  return WithBridge(*handle, error, message::kBuildQueryFailed, [&](QueryEngineBridge& bridge) {
    bridge.BuildCommand(handle->connection.GetView(), query);
  });
}

DbStatus DbExecuteQuery(LogonHandle* handle, uintptr_t, const DbQueryDefinition* query, uintptr_t, uintptr_t,
                        uintptr_t, DbRowset** rowset, uintptr_t, DbErrorInfo** error) {
  if (!rowset) return DB_INVALID_ARGUMENT;
  if (!handle) return ErrorReporter(error).Report(DB_FAILED, message::kEngineNotInitialized);
  return WithBridge(*handle, error, message::kFetchRowsetFailed, [&](QueryEngineBridge& bridge) {
    // The memory comes first, so that there never is a recordset without a rowset to close it.
    *rowset = new DbRowset(bridge.Execute(), handle->connection.GetView(), query, handle->language);
  });
}

DbStatus DbCloseRowset(DbRowset* rowset, uintptr_t) {
  delete rowset;
  return DB_OK;
}

DbStatus DbReadRecord(DbRowset* rowset, DbRecordMove move, uintptr_t, const void* required, uintptr_t) {
  if (!rowset || !required) return DB_INVALID_ARGUMENT;
  return Guarded([&] { return rowset->Move(move); });
}

DbStatus DbGetNRecords(DbRowset* rowset, uintptr_t, uint32_t* count, DbErrorInfo** error) {
  if (!count) return DB_INVALID_ARGUMENT;
  *count = 0;
  return WithRowset(rowset, error, message::kRecordCountFailed, [&] { *count = rowset->CountRecords(); });
}

DbStatus DbFetchRowsetFields(DbRowset* rowset, uint16_t* count, DbFieldInfo*** fields, DbErrorInfo** error) {
  if (!count || !fields) return DB_INVALID_ARGUMENT;
  *count = 0;
  *fields = nullptr;
  return WithRowset(rowset, error, message::kFetchRowsetFieldsFailed,
                    [&] { rowset->FetchFields().HandOver(*count, *fields); });
}

DbStatus DbBindToField(DbRowset* rowset, const DbColumnRef* column, DbFieldBinding** binding,
                       DbErrorInfo** error) {
  if (binding) *binding = nullptr;
  if (!rowset || !column || !binding) return DB_INVALID_ARGUMENT;
  return Guarded([&] {
    auto bound = std::make_unique<DbFieldBinding>();
    const DbStatus status = rowset->BindField(*column, *bound, ErrorReporter(error, rowset->GetLanguage()));
    if (status == DB_OK) *binding = bound.release();
    return status;
  });
}

DbStatus DbFreeFieldBinding(DbFieldBinding* binding) {
  delete binding;
  return DB_OK;
}

DbStatus DbReadVariantColumnValue(DbRowset* rowset, DbFieldBinding* binding, DbValueType wantedType,
                                  uintptr_t, VARIANT* value, DbErrorInfo** error) {
  if (!value) return DB_INVALID_ARGUMENT;
  if (!binding) return DB_FAILED;
  return Guarded([&] {
    const DbStatus status = ReadColumn(rowset, *binding, *value, error);
    if (status == DB_OK) AdjustVariantForType(*value, wantedType);
    return status;
  });
}

DbStatus DbCanAttachToRowset(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) {
  return DB_OK;
}

DbStatus DbAttachToRowset(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                          uintptr_t, uintptr_t, uintptr_t) {
  return DB_OK;
}
