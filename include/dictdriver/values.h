/* Typed values, as they appear in logon properties and in conditions. */
#ifndef DICTDRIVER_VALUES_H
#define DICTDRIVER_VALUES_H

#include "dictdriver/records.h"
#include "dictdriver/value_types.h"

DB_BEGIN_C

/* What DbValue.payload points to. */
/* clang-format off */
DB_ENUM(DbValueKind, uint32_t) {
  DB_VALUE_NONE = 0,     /* nothing */
  DB_VALUE_SCALAR = 1,   /* one value of DbValue.type */
  DB_VALUE_RANGE = 2,    /* a DbRangeValue */
  DB_VALUE_ARRAY = 3,    /* a DbValueArray */
  DB_VALUE_FIELD = 4,    /* a DbFieldInfo */
  DB_VALUE_PARAMETER = 5 /* a DbParameterInfo */
};
/* clang-format on */

/* The payload of a scalar is, by type:
 *   the integer types      that integer
 *   NUMBER                 a double
 *   CURRENCY               an int64_t that counts ten-thousandths
 *   BOOLEAN                a uint16_t; exactly 1 is true
 *   DATE, TIME, DATE_TIME  a DbDateTime
 *   STRING, LONG_STRING    the text itself
 *   BLOB                   an HGLOBAL
 *   DECIMAL                a DECIMAL
 *   FOUR_BYTES             a uint32_t
 *   INTERFACE              a pointer to a component */
typedef struct DbValue {
  uint32_t size;
  DbValueKind kind;
  DbValueType type;
  const void* payload;
} DbValue;
DB_ASSERT_SIZE_32(DbValue, 16);

typedef struct DbDateTime {
  int32_t day;     /* the Julian Day Number less one, so 1899-12-30 is 2415018; -1 for no date */
  int32_t seconds; /* since midnight; -1 for no time */
  uint32_t nanoseconds;
} DbDateTime;
DB_ASSERT_SIZE_32(DbDateTime, 12);

/* A bound that is null or of kind DB_VALUE_NONE leaves that end open. */
typedef struct DbRangeValue {
  uint32_t size;
  DbValue* lower;
  uint16_t includesLower;
  DbValue* upper;
  uint16_t includesUpper;
} DbRangeValue;
DB_ASSERT_SIZE_32(DbRangeValue, 20);

typedef struct DbValueArray {
  uint32_t size;
  uint32_t count;
  DbValue** items; /* a null item is an empty value */
} DbValueArray;
DB_ASSERT_SIZE_32(DbValueArray, 12);

/* The driver has no parameters of its own. Of the host's it reads only the name. */
typedef struct DbParameterInfo {
  uint32_t size;
  const char16_t* text1; /* the name */
  const char16_t* text2;
  uint32_t value12;
  DbValueType valueType;
  uint32_t value20;
  uint32_t value24;
  uint32_t value28;
  uint16_t flag32;
  uint16_t flag34;
  uint16_t flag36;
  DbValue* defaultValue;
  uint16_t tailFlags[6];
} DbParameterInfo;
DB_ASSERT_SIZE_32(DbParameterInfo, 56);

DB_END_C

#endif
