#pragma once

#include <cstdint>
#include <optional>

#include "dictdriver/value_types.h"

namespace dictdriver {

// The compile-time type of an expression. There is no range of Booleans.
enum class FLValueType : uint32_t {
  kNone = 0,
  kNumber = 1,
  kCurrency = 2,
  kBoolean = 3,
  kDate = 4,
  kTime = 5,
  kDateTime = 6,
  kString = 7,
  kNumberRange = 9,
  kCurrencyRange = 10,
  kDateRange = 11,
  kTimeRange = 12,
  kDateTimeRange = 13,
  kStringRange = 14,
  kNumberArray = 15,
  kCurrencyArray = 16,
  kBooleanArray = 17,
  kDateArray = 18,
  kTimeArray = 19,
  kDateTimeArray = 20,
  kStringArray = 21,
  kNumberRangeArray = 22,
  kCurrencyRangeArray = 23,
  kDateRangeArray = 24,
  kTimeRangeArray = 25,
  kDateTimeRangeArray = 26,
  kStringRangeArray = 27,
  kUndetermined = 28,  // a variable declared without a type, until its first assignment
  kUndeterminedArray = 29,
};

constexpr bool IsSimpleType(FLValueType type) {
  return type >= FLValueType::kNumber && type <= FLValueType::kString;
}

// Arrays of ranges count as arrays and as ranges.
constexpr bool IsArrayType(FLValueType type) {
  return type >= FLValueType::kNumberArray && type <= FLValueType::kStringRangeArray;
}

constexpr bool IsRangeArrayType(FLValueType type) {
  return type >= FLValueType::kNumberRangeArray && type <= FLValueType::kStringRangeArray;
}

constexpr bool IsRangeType(FLValueType type) {
  return (type >= FLValueType::kNumberRange && type <= FLValueType::kStringRange) || IsRangeArrayType(type);
}

// Number or Currency, in any shape.
bool IsNumberFamily(FLValueType type);

// Date or DateTime, in any shape.
bool IsDateFamily(FLValueType type);

// The simple type inside a range or an array. Every other type is returned unchanged.
FLValueType GetScalarType(FLValueType type);

// These three answer kNone where there is no such type.
FLValueType ToRangeType(FLValueType type);
FLValueType ToArrayType(FLValueType type);
FLValueType GetArrayElementType(FLValueType type);

// Whether the implicit conversions lead from `source` to `target`.
bool IsAssignableType(FLValueType source, FLValueType target);

// kNone for a host type that formulas cannot hold.
FLValueType HostTypeToValueType(DbValueType type, bool as_range = false, bool as_array = false);

// The host type in which a result of a simple type is delivered.
std::optional<DbValueType> ValueTypeToHostType(FLValueType type);

}  // namespace dictdriver
