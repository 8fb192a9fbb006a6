// The operations of DbValue. Those that read take any value, the host's too, and null counts as empty. Those
// that change one take only the driver's own.
#pragma once

#include <cstdint>
#include <span>

#include "driver/records/layouts.h"
#include "driver/values/scalar.h"

namespace dictdriver::driver {

// DB_VALUE_NONE also for a value without payload.
DbValueKind KindOf(const DbValue* value);

// Without data unless the value is a scalar.
ScalarView ScalarOf(const DbValue* value);

// The record that a value of the matching kind points to.
template <typename Record>
const Record* PayloadOf(const DbValue* value) {
  return static_cast<const Record*>(Member(value, &DbValue::payload));
}

inline std::span<DbValue* const> ItemsOf(const DbValueArray* array) {
  return ListMember(array, &DbValueArray::count, &DbValueArray::items);
}

// The fallback, or an empty text, stands in for anything but a scalar that converts.
bool AsBool(const DbValue* value, bool fallback);
int32_t AsInt32(const DbValue* value, int32_t fallback);
CString ToString(const DbValue* value);

// Keeps the type.
void Clear(DbValue& value) noexcept;

// A scalar without data leaves the value empty, with that type.
void SetScalar(DbValue& value, Scalar scalar) noexcept;
void SetArray(DbValue& value, DbValueType item_type, Owned<DbValueArray> array) noexcept;

// DB_FAILED, with the value left empty, when `other` is of no known kind.
DbStatus Assign(DbValue& value, const DbValue* other, Depth depth = {});

// A copy of `scalar`.
Owned<DbValue> NewValue(ScalarView scalar);

}  // namespace dictdriver::driver
