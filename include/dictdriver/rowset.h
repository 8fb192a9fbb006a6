/* Running a query and reading its rows. */
#ifndef DICTDRIVER_ROWSET_H
#define DICTDRIVER_ROWSET_H

#include "dictdriver/automation.h"
#include "dictdriver/query.h"

DB_BEGIN_C

/* The rows of a query, with a cursor. A handle may have several at once. */
typedef struct DbRowset DbRowset;

/* One column of one rowset. It follows the cursor. */
typedef struct DbFieldBinding DbFieldBinding;

/* clang-format off */
DB_ENUM(DbRecordMove, int32_t) {
  DB_MOVE_FIRST = 1,
  DB_MOVE_NEXT = 2,
  DB_MOVE_PREVIOUS = 3,
  DB_MOVE_LAST = 4
};

DB_ENUM(DbColumnRefKind, uint32_t) {
  DB_COLUMN_BY_POSITION = 1
};
/* clang-format on */

typedef struct DbColumnRef {
  uint32_t size; /* 0 also stands for the whole record */
  DbColumnRefKind kind;
  uint32_t position; /* in DbQueryDefinition.fields, counted from 1 */
} DbColumnRef;
DB_ASSERT_SIZE_32(DbColumnRef, 12);

/* Runs what DbBuildCommand last prepared. `query` is the same definition again: it gives the columns their
 * positions, and may be freed after the call. Close the rowset with DbCloseRowset. */
DB_EXPORT DbStatus DbExecuteQuery(LogonHandle* handle, uintptr_t reserved1, const DbQueryDefinition* query,
                                  uintptr_t reserved2, uintptr_t reserved3, uintptr_t reserved4,
                                  DbRowset** rowset, uintptr_t reserved5, DbErrorInfo** error);

/* Accepts null. The rowset's bindings can then only be freed. */
DB_EXPORT DbStatus DbCloseRowset(DbRowset* rowset, uintptr_t reserved);

/* Moves the cursor; begin with DB_MOVE_FIRST. DB_NO_MORE_RECORDS when there is no such row. `required` is
 * any pointer but null. */
DB_EXPORT DbStatus DbReadRecord(DbRowset* rowset, DbRecordMove move, uintptr_t reserved1,
                                const void* required, uintptr_t reserved2);

/* The number of rows. It may take reading them all; the cursor stays where it is. */
DB_EXPORT DbStatus DbGetNRecords(DbRowset* rowset, uintptr_t reserved, uint32_t* count, DbErrorInfo** error);

/* The database columns that are fetched, those behind formulas included, under the names that their data
 * sources know. Free them with DbFreeFieldList. */
DB_EXPORT DbStatus DbFetchRowsetFields(DbRowset* rowset, uint16_t* count, DbFieldInfo*** fields,
                                       DbErrorInfo** error);

/* Bind each column once, and free the binding with DbFreeFieldBinding. */
DB_EXPORT DbStatus DbBindToField(DbRowset* rowset, const DbColumnRef* column, DbFieldBinding** binding,
                                 DbErrorInfo** error);
DB_EXPORT DbStatus DbFreeFieldBinding(DbFieldBinding* binding);

/* The column's value in the current row; a formula runs at every call. What `*value` held is overwritten,
 * not freed: release each value with VariantClear when you are done with it. A formula that fails in this
 * row, by dividing by zero for example, leaves a record in `error` that names it and its error; the other
 * failures leave none.
 *
 * A null is VT_NULL or VT_EMPTY. Integers come as VT_I1 to VT_UI4, numbers as VT_R8, currency as VT_CY,
 * truth values as VT_BOOL, texts as VT_BSTR, dates and times as VT_DATE, blobs as VT_ARRAY | VT_UI1.
 * `wantedType` DB_TYPE_STRING turns a VT_DATE into a text like "2024/02/28 13:05:00.00"; no other
 * `wantedType` changes anything. */
DB_EXPORT DbStatus DbReadVariantColumnValue(DbRowset* rowset, DbFieldBinding* binding, DbValueType wantedType,
                                            uintptr_t reserved1, VARIANT* value, DbErrorInfo** error);

/* The driver takes no rows from elsewhere: these do nothing and answer DB_OK. */
DB_EXPORT DbStatus DbCanAttachToRowset(uintptr_t reserved1, uintptr_t reserved2, uintptr_t reserved3,
                                       uintptr_t reserved4, uintptr_t reserved5, uintptr_t reserved6,
                                       uintptr_t reserved7);
DB_EXPORT DbStatus DbAttachToRowset(uintptr_t reserved1, uintptr_t reserved2, uintptr_t reserved3,
                                    uintptr_t reserved4, uintptr_t reserved5, uintptr_t reserved6,
                                    uintptr_t reserved7, uintptr_t reserved8, uintptr_t reserved9,
                                    uintptr_t reserved10);

DB_END_C

#endif
