/* dictdriver: reads dictionary files. This header brings in the whole interface.
 *
 * A host loads dictdriver.so and then, in this order:
 *
 *   DbInitialize
 *     DbLogonServer                                   logon.h, properties.h
 *       DbFetchTableList, DbFetchTableFields          catalogue.h
 *       DbBuildCommand                                query.h, query_codes.h, values.h
 *       DbExecuteQuery                                rowset.h
 *         DbBindToField                               once for each column
 *           DbReadRecord, DbReadVariantColumnValue    for each row; automation.h
 *         DbFreeFieldBinding
 *       DbCloseRowset
 *     DbLogoffServer
 *   DbTerminate
 *
 * records.h says who owns what, and status.h how failures are told. No exception leaves the driver.
 * DbInitialize and DbTerminate may be called from any threads at once, the rest from one at a time. */
#ifndef DICTDRIVER_DICTDRIVER_H
#define DICTDRIVER_DICTDRIVER_H

#include "dictdriver/catalogue.h"
#include "dictdriver/logon.h"
#include "dictdriver/query.h"
#include "dictdriver/rowset.h"

DB_BEGIN_C

/* clang-format off */
DB_ENUM(DbRuntimeLocation, uint32_t) {
  DB_LOCATION_DEFAULT = 0,
  /* A user is there to be asked. The first logon of a handle offers servers none of the host's properties,
   * and a dictionary that refuses the user says so in a message box. */
  DB_LOCATION_INTERACTIVE = 1,
  /* Nobody is. A logon always tries the named file, and always falls back on the cached dictionary. */
  DB_LOCATION_UNATTENDED = 2
};
/* clang-format on */

/* The one record whose size is not read: it must be whole. */
typedef struct DbInitInfo {
  uint32_t size;
  uint32_t reserved4;
  DbRuntimeLocation runtimeLocationMode;
  uint32_t reserved12;
  uint32_t reserved16;
  uint16_t threadSafe; /* passed on to the query engine and to user function libraries */
} DbInitInfo;
DB_STATIC_ASSERT(offsetof(DbInitInfo, runtimeLocationMode) == 8 && offsetof(DbInitInfo, threadSafe) == 20);

/* Calls nest: the last DbTerminate releases everything, and all handles must be logged off by then. The
 * settings of the latest `info` hold for the whole process; null leaves them alone. Both answer DB_OK. */
DB_EXPORT DbStatus DbInitialize(const DbInitInfo* info, uintptr_t reserved1, uintptr_t reserved2);
DB_EXPORT DbStatus DbTerminate(uintptr_t reserved1, uintptr_t reserved2);

/* A question about the driver's capabilities, numbered and interpreted by the host. The answer is 1 for 3,
 * 4, 5, 12, 28 and 29; 0xFFFFFFFF for 17; 0x08000000 for 21; and 0 for 1, 2, 6 to 11, 13 to 16, 18 to 20,
 * 24 and 26. Any other code gives DB_UNKNOWN_INFO_CODE. */
typedef uint32_t DbInfoCode;
DB_EXPORT DbStatus DbGetInfo(uintptr_t reserved1, DbInfoCode code, uint32_t* answer, uintptr_t reserved2);

/* Both say no, with 0. */
DB_EXPORT uint32_t IsThreadSafe(void);
DB_EXPORT DbStatus DbCanMakeThreadSafeConnection(uintptr_t reserved1, uintptr_t reserved2,
                                                 uintptr_t reserved3, uint16_t* answer);

/* What to call this kind of data source before the user. Free it with DbFreeString. */
DB_EXPORT DbStatus DbFetchDatabaseType(const char16_t* language, char16_t** name, uintptr_t reserved);

/* `*answer` becomes DB_CAN_OPEN_FILE when the path ends in .dc5, .dct or .pnr, and otherwise 0. */
#define DB_CAN_OPEN_FILE 6u
DB_EXPORT DbStatus DbCanOpenDataFile(const char16_t* path, uintptr_t reserved1, uintptr_t reserved2,
                                     uint32_t* answer, uintptr_t reserved3);

DB_END_C

/* Applies `X` to the name of each of the forty functions, for a host that looks them up with dlsym. */
#define DB_FOR_EACH_EXPORT(X)      \
  X(DbInitialize)                  \
  X(DbTerminate)                   \
  X(DbGetInfo)                     \
  X(IsThreadSafe)                  \
  X(DbCanMakeThreadSafeConnection) \
  X(DbFetchDatabaseType)           \
  X(DbCanOpenDataFile)             \
  X(DbLogonServer)                 \
  X(DbLogoffServer)                \
  X(DbFetchServerName)             \
  X(DbFetchLogonUIInfo)            \
  X(DbMatchLogonInfo)              \
  X(DbHandleUIPropertyRequest)     \
  X(DbFetchTableList)              \
  X(DbFetchTableInfo)              \
  X(DbFetchTableFields)            \
  X(DbFetchTableQualifiers)        \
  X(DbFetchTableParameters)        \
  X(DbGetForeignKeyInfo)           \
  X(DbBuildCommand)                \
  X(DbExecuteQuery)                \
  X(DbFetchRowsetFields)           \
  X(DbGetNRecords)                 \
  X(DbReadRecord)                  \
  X(DbBindToField)                 \
  X(DbReadVariantColumnValue)      \
  X(DbCloseRowset)                 \
  X(DbCanAttachToRowset)           \
  X(DbAttachToRowset)              \
  X(DbFreeErrorInfo)               \
  X(DbFreeLogonInfo)               \
  X(DbFreePropertyCollection)      \
  X(DbFreeTableInfo)               \
  X(DbFreeTableList)               \
  X(DbFreeFieldList)               \
  X(DbFreeForeignKeyInfoList)      \
  X(DbFreeFieldBinding)            \
  X(DbFreeString)                  \
  X(DbFreeTableQualifiers)         \
  X(DbFreeParametersList)

#endif
