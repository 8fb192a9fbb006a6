/*
 * Answers questions about value types from one table, in which a row joins a scalar type with its
 * range, array and range array and with its host type. FindFamily finds the row from any of the
 * four, and the conversions then pick another column of it. A type without a row, or a column
 * holding kNone, yields kNone in the conversions between types, so a failed step carries through a
 * chain of them.
 */
#include "formula/core/value_type.h"

namespace dictdriver {
namespace {

using enum FLValueType;

struct TypeFamily {
  FLValueType scalar;
  FLValueType range;
  FLValueType array;
  FLValueType range_array;
  DbValueType host_type;
};

constexpr TypeFamily kFamilies[] = {
    {kNumber, kNumberRange, kNumberArray, kNumberRangeArray, DB_TYPE_NUMBER},
    {kCurrency, kCurrencyRange, kCurrencyArray, kCurrencyRangeArray, DB_TYPE_CURRENCY},
    {kBoolean, kNone, kBooleanArray, kNone, DB_TYPE_BOOLEAN},
    {kDate, kDateRange, kDateArray, kDateRangeArray, DB_TYPE_DATE},
    {kTime, kTimeRange, kTimeArray, kTimeRangeArray, DB_TYPE_TIME},
    {kDateTime, kDateTimeRange, kDateTimeArray, kDateTimeRangeArray, DB_TYPE_DATE_TIME},
    {kString, kStringRange, kStringArray, kStringRangeArray, DB_TYPE_STRING},
};

const TypeFamily* FindFamily(FLValueType type) {
  // kNone also fills the range columns of the Boolean row, so without this test it would be taken
  // for a Boolean type.
  if (type == kNone) return nullptr;
  for (const TypeFamily& family : kFamilies) {
    if (type == family.scalar || type == family.range || type == family.array || type == family.range_array) {
      return &family;
    }
  }
  return nullptr;
}

FLValueType ScalarOfHostType(DbValueType type) {
  // Relies on the order of the host types: all up to DB_TYPE_UINT32 count as numbers.
  if (type <= DB_TYPE_UINT32) return kNumber;
  if (type == DB_TYPE_TRANSIENT_STRING || type == DB_TYPE_LONG_STRING) return kString;
  for (const TypeFamily& family : kFamilies) {
    if (family.host_type == type) return family.scalar;
  }
  return kNone;
}

}  // namespace

bool IsNumberFamily(FLValueType type) {
  const FLValueType scalar = GetScalarType(type);
  return scalar == kNumber || scalar == kCurrency;
}

bool IsDateFamily(FLValueType type) {
  const FLValueType scalar = GetScalarType(type);
  return scalar == kDate || scalar == kDateTime;
}

FLValueType GetScalarType(FLValueType type) {
  const TypeFamily* family = FindFamily(type);
  // A type without a family, such as kUndetermined, is its own scalar.
  return family ? family->scalar : type;
}

FLValueType ToRangeType(FLValueType type) {
  const TypeFamily* family = FindFamily(type);
  if (!family) return kNone;
  return IsArrayType(type) ? family->range_array : family->range;
}

FLValueType ToArrayType(FLValueType type) {
  // The undetermined types have no row, so they are handled before the lookup.
  if (type == kUndetermined || type == kUndeterminedArray) return kUndeterminedArray;
  const TypeFamily* family = FindFamily(type);
  if (!family) return kNone;
  return IsRangeType(type) ? family->range_array : family->array;
}

FLValueType GetArrayElementType(FLValueType type) {
  const TypeFamily* family = IsArrayType(type) ? FindFamily(type) : nullptr;
  if (!family) return kNone;
  return IsRangeType(type) ? family->range : family->scalar;
}

bool IsAssignableType(FLValueType source, FLValueType target) {
  const FLValueType element = GetScalarType(target);
  // Widening goes one way: a number fits a currency and a date fits a date-time, but not the
  // reverse.
  const bool elements_agree = GetScalarType(source) == element ||
                              (element == kCurrency && IsNumberFamily(source)) ||
                              (element == kDateTime && IsDateFamily(source));
  // A source may gain a range or an array but not lose one: kNumber fits kCurrencyRangeArray,
  // while kNumberArray does not fit kCurrency.
  return elements_agree && (IsArrayType(target) || !IsArrayType(source)) &&
         (IsRangeType(target) || !IsRangeType(source));
}

FLValueType HostTypeToValueType(DbValueType type, bool as_range, bool as_array) {
  FLValueType result = ScalarOfHostType(type);
  // A Boolean becomes kNone here, and ToArrayType leaves it so.
  if (as_range) result = ToRangeType(result);
  return as_array ? ToArrayType(result) : result;
}

std::optional<DbValueType> ValueTypeToHostType(FLValueType type) {
  // Not an exact inverse of HostTypeToValueType: DB_TYPE_LONG_STRING becomes kString, which comes
  // back as DB_TYPE_STRING.
  const TypeFamily* family = IsSimpleType(type) ? FindFamily(type) : nullptr;
  if (!family) return std::nullopt;
  return family->host_type;
}

}  // namespace dictdriver
