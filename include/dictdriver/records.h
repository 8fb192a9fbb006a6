/* The rules that all records of the interface follow.
 *
 * Size. A record begins with `size`, which its maker sets to sizeof the record. The size is also the
 * record's version: the driver reads no member that lies beyond it, and takes such a member as 0 or null.
 *
 * Texts are UTF-16 and end with a 0. Truth values are uint16_t, 0 or 1. A list is a count and an array of
 * that many pointers.
 *
 * Ownership. What the host passes in stays the host's; the driver neither changes it nor keeps a pointer to
 * it after the call (but see DbFieldInfo.table). What the driver hands out goes back, whole and with its
 * pointers as they were, through the DbFree function named where it is handed out. Every DbFree function
 * accepts null and answers DB_OK. A record that the driver handed out may be passed to another function.
 *
 * Arguments and members named `reserved` are not read: pass 0. */
#ifndef DICTDRIVER_RECORDS_H
#define DICTDRIVER_RECORDS_H

#include "dictdriver/base.h"

/* Pins the size that `record` has where pointers are 32 bits wide. */
#define DB_ASSERT_SIZE_32(record, bytes) DB_STATIC_ASSERT(sizeof(void*) != 4 || sizeof(record) == (bytes))

#endif
