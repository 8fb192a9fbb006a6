/* Opening a dictionary and logging on to the data sources behind it. */
#ifndef DICTDRIVER_LOGON_H
#define DICTDRIVER_LOGON_H

#include "dictdriver/properties.h"

DB_BEGIN_C

/* An open dictionary with its data sources. */
typedef struct LogonHandle LogonHandle;

typedef struct DbLogonInfo {
  uint32_t size;
  DbPropertyCollection* properties; /* from the host, null counts as empty */
  /* The saved state of a connection: where the dictionary was, and a copy of it. It holds no password. The
   * host may keep these bytes and present them at a later logon. */
  const uint8_t* logonData;
  uint32_t logonDataLength;
  uint16_t ownsLogonData; /* decides nothing: DbFreeLogonInfo always frees the data */
} DbLogonInfo;
DB_ASSERT_SIZE_32(DbLogonInfo, 20);

DB_EXPORT DbStatus DbFreeLogonInfo(DbLogonInfo* info);

/* Opens a dictionary and logs on to its data sources. `*handle` must be null on the first call.
 *
 * The dictionary is the file named by DB_PROPERTY_DICTIONARY_LOCATION. Without that, or when
 * DB_PROPERTY_USE_CACHED_DICTIONARY is true, it is the one that the logon data remembers: looked for
 * relative to `directory` (the folder of the host's report), then at its old place, and at last, if the
 * cached dictionary is allowed, rebuilt from the copy. The properties may stand at the top level or inside
 * the tabs of a dialog. `language` is the code of the language for messages, such as "en"; it may be null.
 *
 * DB_OK: `*outLogonInfo` holds the location and, if this was the handle's first call, fresh logon data.
 * DB_MORE_LOGON_INFO_NEEDED: a data source did not log on, and the first error record has the real status.
 *   `*outLogonInfo` holds the properties that describe the source and, on the first call only, the logon
 *   data. Complete those properties and call again with the same handle, once for each source that asks.
 * DB_INVALID_LOGON: no dictionary could be opened.
 *
 * Whatever the answer, free `*outLogonInfo` with DbFreeLogonInfo and release `*handle` with
 * DbLogoffServer; either may be null. */
DB_EXPORT DbStatus DbLogonServer(const DbLogonInfo* logonInfo, DbLogonInfo** outLogonInfo, uintptr_t reserved,
                                 const char16_t* directory, const char16_t* language, LogonHandle** handle,
                                 DbErrorInfo** error);

/* Close the handle's rowsets first. Accepts null. */
DB_EXPORT DbStatus DbLogoffServer(LogonHandle* handle, uintptr_t reserved);

/* The path of the handle's dictionary, or null when it has none. Free it with DbFreeString. */
DB_EXPORT DbStatus DbFetchServerName(LogonHandle* handle, char16_t** name, DbErrorInfo** error);

/* Describes what to ask the user. Free `*outLogonInfo` with DbFreeLogonInfo.
 *
 * When logonInfo->properties is an empty collection (it must not be null), the answer is the dialog that
 * chooses a dictionary, and `handle` may be null. Otherwise `handle` is one that needs more logon
 * information, and the answer is what its data source wants to know, or null when none wants anything.
 * Messages of the query engine are put in front of the chain that `*error` already holds. */
DB_EXPORT DbStatus DbFetchLogonUIInfo(LogonHandle* handle, const DbLogonInfo* logonInfo,
                                      const char16_t* directory, const char16_t* language,
                                      DbLogonInfo** outLogonInfo, DbErrorInfo** error);

/* Passes a request of the logon dialog about the property `name` to the first data source that is not
 * logged on. `in` may be null. `*out` is null, or a collection from an earlier request; what the source
 * answers is appended to it. Free it with DbFreePropertyCollection. Messages are put in front of the chain
 * that `*error` already holds. DB_NOT_IMPLEMENTED without a handle. */
DB_EXPORT DbStatus DbHandleUIPropertyRequest(LogonHandle* handle, uint32_t request, const char16_t* name,
                                             uintptr_t reserved, const char16_t* language,
                                             const DbPropertyCollection* in, DbPropertyCollection** out,
                                             DbErrorInfo** error);

/* Whether both name the same dictionary file, ignoring case. `required` is any pointer but null. */
DB_EXPORT DbStatus DbMatchLogonInfo(const DbLogonInfo* first, const DbLogonInfo* second,
                                    const char16_t* firstDirectory, const char16_t* secondDirectory,
                                    const char16_t* language, const void* required, uint16_t* match);

DB_END_C

#endif
