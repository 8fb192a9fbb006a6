/* The interface of a user function library: a shared object that adds functions to the formula language.
 * docs/user-functions.md shows how to write one.
 *
 * Numbers and currency amounts cross multiplied by 100. Dates are day numbers and times seconds after
 * midnight, -1 for none. Texts in values are zero-terminated, in the ANSI code page. */
#ifndef DICTDRIVER_USER_FUNCTIONS_H
#define DICTDRIVER_USER_FUNCTIONS_H

#include "dictdriver/base.h"

DB_BEGIN_C

enum {
  UF_MAX_PARAMETERS = 50,
  UF_MAX_ELEMENTS = 1000,
  UF_TEXT_SIZE = 255 /* the bytes of room for a text result, terminator included */
};

/* clang-format off */
DB_ENUM(UFCallStatus, int32_t) {
  UF_FAILED = -1, /* for the reason in UFCallRecord.failure_text */
  UF_OK = 0,
  UF_OUT_OF_MEMORY = 1,
  UF_STRING_TOO_LONG = 2,
  UF_DIVISION_BY_ZERO = 3,
  UF_BAD_ARRAY_SUBSCRIPT = 4,
  UF_BAD_STRING_SUBSCRIPT = 5
};

DB_ENUM(UFResultType, uint32_t) {
  UF_RESULT_STRING = 1,
  UF_RESULT_NUMBER = 2,
  UF_RESULT_DATE = 3,
  UF_RESULT_BOOLEAN = 4,
  UF_RESULT_CURRENCY = 5,
  UF_RESULT_DATE_RANGE = 6,
  UF_RESULT_NUMBER_RANGE = 7,
  UF_RESULT_CURRENCY_RANGE = 8,
  UF_RESULT_STRING_RANGE = 9,
  UF_RESULT_STRING_ARRAY = 10,
  UF_RESULT_NUMBER_ARRAY = 11,
  UF_RESULT_DATE_ARRAY = 12,
  UF_RESULT_BOOLEAN_ARRAY = 13,
  UF_RESULT_CURRENCY_ARRAY = 14,
  UF_RESULT_TIME = 15,
  UF_RESULT_DATE_TIME = 16,
  UF_RESULT_TIME_RANGE = 17,
  UF_RESULT_DATE_TIME_RANGE = 18,
  UF_RESULT_TIME_ARRAY = 19,
  UF_RESULT_DATE_TIME_ARRAY = 20,
  UF_RESULT_NUMBER_RANGE_ARRAY = 21,
  UF_RESULT_CURRENCY_RANGE_ARRAY = 22,
  UF_RESULT_DATE_RANGE_ARRAY = 23,
  UF_RESULT_TIME_RANGE_ARRAY = 24,
  UF_RESULT_DATE_TIME_RANGE_ARRAY = 25,
  UF_RESULT_STRING_RANGE_ARRAY = 26
};

/* An AMOUNT parameter takes a Number or a Currency; either arrives under the CURRENCY code of its shape. */
DB_ENUM(UFArgumentType, uint32_t) {
  UF_ARG_NONE = 0,
  UF_ARG_NUMBER = 1,
  UF_ARG_CURRENCY = 2,
  UF_ARG_AMOUNT = 3,
  UF_ARG_BOOLEAN = 5,
  UF_ARG_DATE = 6,
  UF_ARG_STRING = 7,
  UF_ARG_NUMBER_RANGE = 8,
  UF_ARG_CURRENCY_RANGE = 9,
  UF_ARG_AMOUNT_RANGE = 10,
  UF_ARG_DATE_RANGE = 13,
  UF_ARG_STRING_RANGE = 14,
  UF_ARG_NUMBER_ARRAY = 15,
  UF_ARG_CURRENCY_ARRAY = 16,
  UF_ARG_AMOUNT_ARRAY = 17,
  UF_ARG_BOOLEAN_ARRAY = 19,
  UF_ARG_DATE_ARRAY = 20,
  UF_ARG_STRING_ARRAY = 21,
  UF_ARG_TIME = 23,
  UF_ARG_DATE_TIME = 24,
  UF_ARG_TIME_RANGE = 25,
  UF_ARG_DATE_TIME_RANGE = 26,
  UF_ARG_TIME_ARRAY = 27,
  UF_ARG_DATE_TIME_ARRAY = 28,
  UF_ARG_NUMBER_RANGE_ARRAY = 29,
  UF_ARG_CURRENCY_RANGE_ARRAY = 30,
  UF_ARG_AMOUNT_RANGE_ARRAY = 31,
  UF_ARG_DATE_RANGE_ARRAY = 32,
  UF_ARG_TIME_RANGE_ARRAY = 33,
  UF_ARG_DATE_TIME_RANGE_ARRAY = 34,
  UF_ARG_STRING_RANGE_ARRAY = 35
};

DB_ENUM(UFMemCalcPhase, uint32_t) {
  UF_PHASE_COMPILING = 0,
  UF_PHASE_RUNNING = 1
};

DB_ENUM(UFAvailability, uint32_t) {
  UF_VALUE_GIVEN = 0, /* a literal */
  UF_VALUE_AT_RUN_TIME = 3
};
/* clang-format on */

/* The bits of a range's flag byte. 0 is a range with both bounds, both included. */
enum { UF_UPPER_EXCLUDED = 1, UF_LOWER_EXCLUDED = 2, UF_NO_UPPER_BOUND = 4, UF_NO_LOWER_BOUND = 8 };

typedef struct UFDateTime {
  int32_t day;
  int32_t seconds;
} UFDateTime;

/* A simple value is element 0 of the member of its type; a range has its lower bound there and its upper
 * bound in element 1. An array is a block of such elements; an array of ranges has two for each range, lower
 * first. */
typedef union UFValue {
  double number[2]; /* also Currency */
  uint16_t boolean[2];
  int32_t date[2];
  int32_t time[2];
  UFDateTime date_time[2];
  char* text[2];
  void* elements;
} UFValue;

/* One argument. Like all that it points to, it belongs to the caller and lasts for one call. */
typedef struct UFArgumentRecord {
  uint16_t size;
  const struct UFArgumentRecord* next;
  uint16_t element_count;
  UFArgumentType type;
  UFValue value;
  const uint8_t* range_flags; /* one byte for each range */
} UFArgumentRecord;

/* One call. The caller supplies the room for texts, elements and range flags; the function fills it. */
typedef struct UFCallRecord {
  uint16_t size;
  UFValue result;
  uint16_t element_count; /* of an array result: on entry the room, on return the elements written */
  uint16_t function_index;
  const char16_t* failure_text; /* with UF_FAILED; must last until the thread's next call into the library */
  const UFArgumentRecord* arguments;
  void* record_context; /* identifies the host's current row; opaque */
  uint8_t* range_flags; /* of the result, one byte for each range */
} UFCallRecord;

/* What is known of an argument while its formula is compiled. */
typedef struct UFArgumentDescriptor {
  uint16_t size;
  const struct UFArgumentDescriptor* next;
  uint16_t text_size; /* of a String: its largest size in bytes of UTF-16 */
  UFAvailability availability;
  UFArgumentType type;
  UFValue value;
  const uint8_t* range_flags; /* of a literal range; bits 0 and 1 say that a bound is included */
} UFArgumentDescriptor;

/* Asks how much room a result needs: for texts while compiling, for arrays before each call. */
typedef struct UFMemCalcRecord {
  uint16_t size;
  UFMemCalcPhase phase;
  uint16_t max_elements;
  uint16_t max_text_size;                  /* in bytes, terminator included */
  const UFArgumentDescriptor* descriptors; /* while compiling */
  const UFArgumentRecord* arguments;       /* while running */
} UFMemCalcRecord;

enum {
  UF_NEEDS_PRINTING_TIME = 1, /* only formulas that may run while printing can call it */
  UF_KEEPS_STATE = 2          /* one call affects the next */
};

typedef struct UFFunction {
  const char16_t* name;
  UFResultType result_type;
  UFArgumentType parameter_types[UF_MAX_PARAMETERS]; /* up to the first UF_ARG_NONE */
  UFCallStatus (*call)(UFCallRecord* call);
  UFCallStatus (*measure)(UFMemCalcRecord* room); /* may be null */
  uint32_t flags;
} UFFunction;

/* Any of the hooks may be null. Their arguments are the host's own numbers, passed on unchanged. */
typedef struct UFLibrary {
  uint32_t size; /* sizeof(UFLibrary) */
  uint16_t function_count;
  const UFFunction* functions;
  void (*start_job)(uint32_t job);
  void (*end_job)(uint32_t job);
  UFCallStatus (*save_state)(uint32_t job, uint32_t checkpoint, uint32_t context, uint32_t options);
  UFCallStatus (*restore_state)(uint32_t job, uint32_t checkpoint, uint32_t context);
} UFLibrary;

/* The one export of a library. What it points to must last until the library is unloaded. */
DB_EXPORT const UFLibrary* UFGetLibrary(void);

DB_END_C

#endif
