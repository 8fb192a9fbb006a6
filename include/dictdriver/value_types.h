/* The types of field values. */
#ifndef DICTDRIVER_VALUE_TYPES_H
#define DICTDRIVER_VALUE_TYPES_H

#include "dictdriver/base.h"

/* One numbering serves the exports, the query engine, dictionary files and the formula language. */
/* clang-format off */
DB_ENUM(DbValueType, uint32_t) {
  DB_TYPE_INT8 = 0,
  DB_TYPE_UINT8 = 1,
  DB_TYPE_INT16 = 2,
  DB_TYPE_UINT16 = 3,
  DB_TYPE_INT32 = 4,
  DB_TYPE_UINT32 = 5,
  DB_TYPE_NUMBER = 6,
  DB_TYPE_CURRENCY = 7,
  DB_TYPE_BOOLEAN = 8,
  DB_TYPE_DATE = 9,
  DB_TYPE_TIME = 10,
  DB_TYPE_STRING = 11,
  DB_TYPE_TRANSIENT_STRING = 12, /* a string without a storage form */
  DB_TYPE_LONG_STRING = 13,
  DB_TYPE_BLOB = 14,
  DB_TYPE_DATE_TIME = 15,
  DB_TYPE_DECIMAL = 16,
  DB_TYPE_INT64 = 17,
  DB_TYPE_UINT64 = 18,
  DB_TYPE_FOUR_BYTES = 100,
  DB_TYPE_INTERFACE = 101, /* a reference-counted component */
  DB_TYPE_NONE = 255
};
/* clang-format on */

#endif
