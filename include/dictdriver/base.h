/* What every public header of dictdriver builds on. The headers are C11 and C++20. */
#ifndef DICTDRIVER_BASE_H
#define DICTDRIVER_BASE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define DB_BEGIN_C extern "C" {
#define DB_END_C }
#define DB_STATIC_ASSERT(condition) static_assert(condition, #condition)
/* A set of codes that is exactly as wide as `type`. Any value of that type may arrive in one. */
#define DB_ENUM(name, type) enum name : type
#else
#include <uchar.h>
#define DB_BEGIN_C
#define DB_END_C
#define DB_STATIC_ASSERT(condition) _Static_assert(condition, #condition)
#define DB_ENUM(name, type) \
  typedef type name;        \
  enum
#endif

#define DB_EXPORT __attribute__((visibility("default")))

#endif
