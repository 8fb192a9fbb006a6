// What the compiler needs to know about the host's value types.
#pragma once

#include <cstdint>

#include "formula/core/host_object.h"
#include "formula/core/limits.h"
#include "formula/core/value_type.h"
#include "tolib/date_time_pair.h"

namespace dictdriver {

struct HostResult {
  DbValueType type;
  uint32_t size;  // in bytes
};

// How a result of a simple type is delivered. A text gets the most room there is.
constexpr HostResult HostResultOf(FLValueType type) {
  switch (type) {
    case FLValueType::kNumber: return {DB_TYPE_NUMBER, sizeof(double)};
    case FLValueType::kCurrency: return {DB_TYPE_CURRENCY, sizeof(double)};
    case FLValueType::kBoolean: return {DB_TYPE_BOOLEAN, sizeof(uint16_t)};
    case FLValueType::kDate: return {DB_TYPE_DATE, sizeof(DayNumber)};
    case FLValueType::kTime: return {DB_TYPE_TIME, sizeof(SecondsOfDay)};
    case FLValueType::kDateTime: return {DB_TYPE_DATE_TIME, sizeof(DateTimePair)};
    case FLValueType::kString: return {DB_TYPE_STRING, kMaxFormulaTextSize};
    default: return {DB_TYPE_NONE, 0};
  }
}

constexpr bool IsLongTextType(DbValueType type) {
  return type == DB_TYPE_TRANSIENT_STRING || type == DB_TYPE_LONG_STRING;
}

// Blobs, and the five types that hosts keep for embedded objects.
constexpr bool IsUnsupportedHostType(DbValueType type) {
  constexpr uint32_t kFirstEmbeddedType = 20;
  constexpr uint32_t kLastEmbeddedType = 24;
  return type == DB_TYPE_BLOB || (type >= kFirstEmbeddedType && type <= kLastEmbeddedType);
}

inline bool IsSummarizable(const FLHostObject& object) {
  const DbValueType type = object.GetValueType();
  return object.IsRecordValue() && !IsLongTextType(type) && !IsUnsupportedHostType(type);
}

}  // namespace dictdriver
