#include "platform/variant.h"

#include <algorithm>
#include <limits>

#include "platform/exceptions.h"

namespace dictdriver {
namespace {

uint32_t CheckedCount(size_t count) {
  if (count > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  return static_cast<uint32_t>(count);
}

}  // namespace

BSTR NewBstr(TextView text) {
  BSTR result = SysAllocStringLen(text.data(), CheckedCount(text.size()));
  if (!result) throw std::bad_alloc();
  return result;
}

uint32_t ElementSize(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return sizeof(void*);
    case VT_DECIMAL: return sizeof(DECIMAL);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

std::optional<ByteView> ByteArrayOf(const VARIANT& value) {
  if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray || value.parray->dimensions != 1) return std::nullopt;
  return ByteView(static_cast<const uint8_t*>(value.parray->data), value.parray->count);
}

Variant::Variant(const VARIANT& other) : VARIANT{} {
  const HRESULT result = VariantCopy(this, &other);
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
  if (Failed(result)) throw COleException(result);
}

Variant Variant::Text(TextView text) {
  Variant result(VT_BSTR);
  result.bstrVal = NewBstr(text);
  return result;
}

Variant Variant::ByteArray(ByteView bytes) {
  Variant result = Array(VT_UI1, CheckedCount(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(result.parray->data));
  return result;
}

Variant Variant::Object(RefPtr<Component> object) {
  Variant result(VT_UNKNOWN);
  result.punkVal = object.Detach();
  return result;
}

Variant Variant::Array(VARTYPE element_type, uint32_t count) {
  Variant result(static_cast<VARTYPE>(VT_ARRAY | element_type));
  result.parray = SafeArrayCreateVector(element_type, 0, count);
  if (!result.parray) throw std::bad_alloc();
  return result;
}

}  // namespace dictdriver
