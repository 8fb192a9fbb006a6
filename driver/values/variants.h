// Interface values as VARIANTs, the form in which the query engine takes and gives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "driver/values/value.h"
#include "platform/variant.h"

namespace dictdriver::driver {

// Nothing for a value without data, a blob, or a type that has no VARIANT form.
std::optional<Variant> TryDriverValueToVariant(ScalarView value);
// Also takes a blob, and no data as an empty VARIANT. Otherwise fails with DB_FAILED.
Variant DriverValueToVariant(ScalarView value);

// An empty block gives an empty VARIANT. Fails with DB_FAILED for anything but a live block.
Variant GlobalMemoryToByteArray(HGLOBAL block);

// An empty or null VARIANT gives DB_TYPE_NONE. Both fail with DB_CONVERSION_NOT_SUPPORTED for a type that has
// no counterpart, and the second with DB_FAILED for no buffer or with DB_BUFFER_TOO_SMALL.
Scalar VariantToDriverValue(const VARIANT& variant);
DbValueType VariantToDriverValueInto(const VARIANT& variant, std::span<std::byte> buffer);

// An array of VARIANTs becomes an array of its texts, with null items for anything else.
void VariantToDbValue(const VARIANT& variant, DbValue& value);

// A VT_ARRAY | VT_VARIANT of what `convert` makes of each item of an array value.
template <typename Convert>
Variant ArrayToVariant(const DbValue* value, Convert convert) {
  const std::span<DbValue* const> items = ItemsOf(PayloadOf<DbValueArray>(value));
  Variant array = Variant::Array(VT_VARIANT, static_cast<uint32_t>(items.size()));
  auto* element = static_cast<VARIANT*>(array.parray->data);
  for (const DbValue* item : items) *element++ = convert(item).Detach();
  return array;
}

// A VARIANT of one of the types whose value is a number in its first bytes.
template <typename T>
Variant MakeVariant(VARTYPE type, T number) {
  Variant variant;
  variant.vt = type;
  std::memcpy(&variant.llVal, &number, sizeof number);
  return variant;
}

}  // namespace dictdriver::driver
