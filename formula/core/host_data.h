#pragma once

#include "formula/core/host_object.h"
#include "formula/core/value.h"

namespace dictdriver {

inline bool IsNull(const FLHostData& data) { return std::holds_alternative<std::monostate>(data); }

// The types whose values come as int64_t, and become numbers.
constexpr bool IsWholeNumberType(DbValueType type) {
  switch (type) {
    case DB_TYPE_INT8:
    case DB_TYPE_UINT8:
    case DB_TYPE_INT16:
    case DB_TYPE_UINT16:
    case DB_TYPE_INT32:
    case DB_TYPE_UINT32: return true;
    default: return false;
  }
}

// Sets `value` to what the host has given. False when formulas cannot hold that type, or when the data is
// null or not in the type's form.
bool AssignHostData(FLValue& value, DbValueType type, const FLHostData& data);

// The other way, for a simple value; null for any other. A text stays the value's.
FLHostData ToHostData(const FLValue& value);

}  // namespace dictdriver
