/* How a call tells the host that it failed, and why. */
#ifndef DICTDRIVER_STATUS_H
#define DICTDRIVER_STATUS_H

#include "dictdriver/records.h"

DB_BEGIN_C

/* Besides the answers named with it, any function may answer DB_OUT_OF_MEMORY, and DB_INVALID_ARGUMENT
 * for a null pointer through which it has to deliver a result. */
/* clang-format off */
DB_ENUM(DbStatus, uint32_t) {
  DB_OK = 0,
  DB_OUT_OF_MEMORY = 10,
  DB_FAILED = 11,
  DB_INVALID_ARGUMENT = 12,
  DB_NOT_IMPLEMENTED = 13,
  DB_ABORTED = 20,
  DB_INVALID_LOGON = 30,
  DB_UNKNOWN_INFO_CODE = 100,
  DB_MORE_LOGON_INFO_NEEDED = 202,
  DB_NO_MORE_RECORDS = 500,
  DB_CONVERSION_NOT_SUPPORTED = 600,
  DB_BUFFER_TOO_SMALL = 601,

  /* Conditions that only the query engine gives a meaning to. */
  DB_ENGINE_CONDITION_221 = 221,
  DB_ENGINE_CONDITION_224 = 224,
  DB_ENGINE_CONDITION_303 = 303,
  DB_ENGINE_CONDITION_400 = 400,
  DB_ENGINE_CONDITION_700 = 700
};
/* clang-format on */

/* A chain of messages for the user: first what failed, then its causes. It has no size member.
 *
 * A function with an `error` argument may store a chain there when it fails. Pass null to do without, or
 * the address of a null pointer: most functions overwrite what it holds, without freeing it. */
typedef struct DbErrorInfo {
  struct DbErrorInfo* next;
  DbStatus status;
  const char16_t* message; /* may be null */
} DbErrorInfo;
DB_ASSERT_SIZE_32(DbErrorInfo, 12);

/* Frees the whole chain. */
DB_EXPORT DbStatus DbFreeErrorInfo(DbErrorInfo* error);

/* Frees a text that a function handed out on its own, outside any record. */
DB_EXPORT DbStatus DbFreeString(char16_t* text);

DB_END_C

#endif
