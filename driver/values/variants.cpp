#include "driver/values/variants.h"

#include <utility>

#include "platform/decimal.h"
#include "tolib/date_time_record.h"

namespace dictdriver::driver {
namespace {

// Hands `use` the VARIANT's value in interface storage, which lasts only for that call.
template <typename Use>
auto WithScalar(const VARIANT& variant, Use use, Depth depth = {}) -> decltype(use(ScalarView{})) {
  const auto with = [&](DbValueType type, const auto& stored) { return use({type, &stored}); };
  switch (variant.vt) {
    case VT_EMPTY:
    case VT_NULL: return use({});
    case VT_I1: return with(DB_TYPE_INT8, variant.cVal);
    case VT_UI1: return with(DB_TYPE_UINT8, variant.bVal);
    case VT_I2: return with(DB_TYPE_INT16, variant.iVal);
    case VT_UI2: return with(DB_TYPE_UINT16, variant.uiVal);
    case VT_I4:
    case VT_INT: return with(DB_TYPE_INT32, variant.lVal);
    case VT_UI4:
    case VT_UINT:
    case VT_ERROR: return with(DB_TYPE_UINT32, variant.ulVal);
    case VT_R4: return with(DB_TYPE_NUMBER, double{variant.fltVal});
    case VT_R8: return with(DB_TYPE_NUMBER, variant.dblVal);
    case VT_CY: return with(DB_TYPE_CURRENCY, variant.cyVal);
    case VT_DECIMAL: return with(DB_TYPE_DECIMAL, variant.decVal);
    case VT_BOOL: return with(DB_TYPE_BOOLEAN, uint16_t{variant.boolVal != VARIANT_FALSE});
    case VT_DATE: return with(DB_TYPE_DATE_TIME, DateTimeRecord::FromVariantDate(variant.date));
    case VT_BSTR: return use(variant.bstrVal ? ScalarView{DB_TYPE_STRING, variant.bstrVal} : ScalarView{});
    case VT_DISPATCH:
    case VT_UNKNOWN: return with(DB_TYPE_INTERFACE, variant.punkVal);
    case VT_VARIANT: return WithScalar(Required(variant.pvarVal), use, depth.Deeper());
    default: throw Failure(DB_CONVERSION_NOT_SUPPORTED);
  }
}

void VariantStringArrayToDbValue(const SAFEARRAY* elements, DbValue& value) {
  Require(elements && elements->dimensions == 1 && (elements->data || elements->count == 0));
  Owned<DbValueArray> array = NewRecord<DbValueArray>();
  for (const VARIANT& element : std::span(static_cast<const VARIANT*>(elements->data), elements->count)) {
    Append(array->count, array->items,
           element.vt == VT_BSTR ? NewValue({DB_TYPE_STRING, element.bstrVal}) : nullptr);
  }
  SetArray(value, DB_TYPE_STRING, std::move(array));
}

}  // namespace

std::optional<Variant> TryDriverValueToVariant(ScalarView value) {
  if (!value.data) return std::nullopt;
  switch (value.type) {
    case DB_TYPE_INT8: return MakeVariant(VT_I1, value.As<int8_t>());
    case DB_TYPE_UINT8: return MakeVariant(VT_UI1, value.As<uint8_t>());
    case DB_TYPE_INT16: return MakeVariant(VT_I2, value.As<int16_t>());
    case DB_TYPE_UINT16: return MakeVariant(VT_UI2, value.As<uint16_t>());
    case DB_TYPE_INT32: return Variant::Integer(value.As<int32_t>());
    case DB_TYPE_UINT32: return MakeVariant(VT_UI4, value.As<uint32_t>());
    case DB_TYPE_NUMBER: return Variant::Number(value.As<double>());
    case DB_TYPE_CURRENCY: return Variant::Currency(value.As<CY>());
    case DB_TYPE_BOOLEAN: return Variant::Boolean(value.As<uint16_t>() == 1);
    case DB_TYPE_DATE:
    case DB_TYPE_TIME:
    case DB_TYPE_DATE_TIME: return Variant::Date(value.As<DateTimeRecord>().ToVariantDate());
    case DB_TYPE_STRING:
    case DB_TYPE_LONG_STRING: return Variant::Text(value.Text());
    case DB_TYPE_DECIMAL: return Variant::Decimal(value.As<DECIMAL>());
    case DB_TYPE_INT64: return Variant::Decimal(platform::DecimalFromInt64(value.As<int64_t>()));
    case DB_TYPE_UINT64: return Variant::Decimal(platform::DecimalFromUInt64(value.As<uint64_t>()));
    default: return std::nullopt;
  }
}

Variant DriverValueToVariant(ScalarView value) {
  if (!value.data) return {};
  if (value.type == DB_TYPE_BLOB) return GlobalMemoryToByteArray(value.As<HGLOBAL>());
  std::optional<Variant> variant = TryDriverValueToVariant(value);
  if (!variant) throw Failure(DB_FAILED);
  return std::move(*variant);
}

Variant GlobalMemoryToByteArray(HGLOBAL block) {
  const ByteView bytes(&Required(static_cast<const uint8_t*>(GlobalLock(block))), GlobalSize(block));
  return bytes.empty() ? Variant() : Variant::ByteArray(bytes);
}

Scalar VariantToDriverValue(const VARIANT& variant) { return WithScalar(variant, CopyDriverValue); }

DbValueType VariantToDriverValueInto(const VARIANT& variant, std::span<std::byte> buffer) {
  Require(!buffer.empty());
  return WithScalar(variant, [&](ScalarView value) {
    Require(StoredSize(value) <= buffer.size(), DB_BUFFER_TOO_SMALL);
    CopyDriverValueInto(value, buffer.data());
    return value.type;
  });
}

void VariantToDbValue(const VARIANT& variant, DbValue& value) {
  Clear(value);
  if (variant.vt == (VT_ARRAY | VT_VARIANT)) {
    VariantStringArrayToDbValue(variant.parray, value);
  } else {
    SetScalar(value, VariantToDriverValue(variant));
  }
}

}  // namespace dictdriver::driver
