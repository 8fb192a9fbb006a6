#include <dictdriver/dictdriver.h>
#include <stdio.h>

int main(void) {
  DbValue path = {sizeof path, DB_VALUE_SCALAR, DB_TYPE_STRING, u"build/sample/bookshop.dc5"};
  DbProperty location = {sizeof location, DB_PROPERTY_DICTIONARY_LOCATION, .type = path.type, .value = &path};
  DbPropertyCollection properties = {sizeof properties, 1, (DbProperty*[]){&location}};
  DbLogonInfo logon = {sizeof logon, &properties};
  DbTableInfo table = {sizeof table, .lookupName = u"Computed"};
  DbFieldInfo field = {sizeof field, &table, DB_FIELD_FORMULA, u"Amount"};
  DbQueryDefinition query = {sizeof query, .fieldCount = 1, .fields = (DbFieldInfo*[]){&field}};
  DbColumnRef first = {sizeof first, DB_COLUMN_BY_POSITION, 1};
  DbLogonInfo* saved = NULL; LogonHandle* handle = NULL; DbRowset* rows; DbFieldBinding* column; VARIANT value;

  DbInitialize(NULL, 0, 0);
  DbStatus status = DbLogonServer(&logon, &saved, 0, NULL, u"en", &handle, NULL);
  if (!status) status = DbBuildCommand(handle, &query, 0, 0, 0, NULL);
  if (!status) status = DbExecuteQuery(handle, 0, &query, 0, 0, 0, &rows, 0, NULL);
  if (!status) status = DbBindToField(rows, &first, &column, NULL);
  for (DbRecordMove move = DB_MOVE_FIRST; !status && !(status = DbReadRecord(rows, move, 0, "", 0));) {
    move = DB_MOVE_NEXT;
    status = DbReadVariantColumnValue(rows, column, DB_TYPE_CURRENCY, 0, &value, 0);
    if (!status) printf("%.2f\n", value.cyVal.int64 / 10000.0);
  }
  if (status != DB_NO_MORE_RECORDS) fprintf(stderr, "host: status %d\n", (int)status);
  return status != DB_NO_MORE_RECORDS;
}
