// Single values in interface storage: the form that dictdriver/values.h gives for each DbValueType.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "dictdriver/automation.h"
#include "dictdriver/value_types.h"
#include "driver/records/block.h"
#include "platform/text.h"

namespace dictdriver::driver {

constexpr bool IsTextType(DbValueType type) { return type == DB_TYPE_STRING || type == DB_TYPE_LONG_STRING; }

constexpr bool IsDateOrTimeType(DbValueType type) {
  return type == DB_TYPE_DATE || type == DB_TYPE_TIME || type == DB_TYPE_DATE_TIME;
}

// 0 for the texts, and for the types that have no storage form.
uint32_t DriverValueTypeSize(DbValueType type);

// A borrowed value. Its data is null when there is none.
struct ScalarView {
  DbValueType type = DB_TYPE_NONE;
  const void* data = nullptr;

  // The host's buffers need not be aligned.
  template <typename T>
  T As() const {
    T value;
    std::memcpy(&value, data, sizeof(T[1]));
    return value;
  }
  TextView Text() const { return ViewOf(static_cast<const char16_t*>(data)); }
};

// Frees the data together with the memory block or the reference that it holds.
void ReleaseDriverValue(ScalarView value) noexcept;

// An owned value.
class Scalar {
 public:
  Scalar() = default;
  Scalar(DbValueType type, Block<void> data) : value_{type, data.release()} {}
  Scalar(Scalar&& other) noexcept : value_(other.Release()) {}
  ~Scalar() { ReleaseDriverValue(value_); }

  ScalarView view() const { return value_; }
  [[nodiscard]] ScalarView Release() noexcept { return std::exchange(value_, {}); }

 private:
  ScalarView value_;
};

// The bytes that the value takes, with the terminator of a text.
size_t StoredSize(ScalarView value);

// Keeps the type, but has no data when the value has none or the type has no storage form.
Scalar CopyDriverValue(ScalarView value);
// `destination` has room for StoredSize(value) bytes, and then owns a blob's copy or a component's reference.
void CopyDriverValueInto(ScalarView value, void* destination);

// Null for an empty block and for anything but a live one.
HGLOBAL CopyGlobalMemory(HGLOBAL block);

}  // namespace dictdriver::driver
