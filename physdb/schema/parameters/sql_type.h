#pragma once

#include <cstdint>

#include "dictdriver/value_types.h"
#include "platform/text.h"

namespace dictdriver {

// The type codes of ODBC.
enum class PhysDbSqlType : int16_t {
  kBit = -7,
  kTinyInt = -6,
  kBigInt = -5,
  kLongVarBinary = -4,
  kVarBinary = -3,
  kBinary = -2,
  kLongVarChar = -1,
  kUnknown = 0,
  kChar = 1,
  kNumeric = 2,
  kDecimal = 3,
  kInteger = 4,
  kSmallInt = 5,
  kFloat = 6,
  kReal = 7,
  kDouble = 8,
  kDate = 9,
  kTime = 10,
  kTimestamp = 11,
  kVarChar = 12,
};

// The value type of a SQL type that the query engine has no use for.
inline constexpr auto kUnsupportedValueType = static_cast<DbValueType>(250);

// How a value of the type is written.
enum class SqlNotation : uint8_t { kText, kInteger, kFraction };

struct SqlTypeTraits {
  PhysDbSqlType type;
  TextView name;
  DbValueType value_type;
  SqlNotation notation = SqlNotation::kText;
};

// Those of kUnknown for a code that is none of the above.
const SqlTypeTraits& TraitsOf(PhysDbSqlType type);

}  // namespace dictdriver
