#include "tolib/extras/variant_arrays.h"

#include <cstring>
#include <new>

#include "platform/exceptions.h"
#include "tolib/extras/variant_types.h"
#include "tolib/number_text.h"
#include "tolib/safe_array.h"

namespace dictdriver {
namespace {

constexpr int kMaxNesting = 32;

bool CanWalk(const SAFEARRAY& array) {
  if (!GetSafeArrayElementCount(&array)) return false;
  if (array.elementType == VT_VARIANT) return array.elementSize == sizeof(VARIANT);
  if (array.elementType == VT_DECIMAL) return array.elementSize == sizeof(DECIMAL);
  return array.elementType > VT_NULL && array.elementType <= VT_UINT &&
         array.elementSize <= sizeof(VARIANT::llVal);
}

VARTYPE FirstConcreteType(const SAFEARRAY& array, int depth) {
  if (array.elementType != VT_VARIANT || depth > kMaxNesting || !CanWalk(array)) return array.elementType;
  for (SafeArrayEnumerator elements(array); !elements.AtEnd(); elements.Next()) {
    const VARIANT element = elements.Current();
    const SAFEARRAY* nested = GetVariantArray(element);
    const VARTYPE type = nested ? FirstConcreteType(*nested, depth + 1) : GetElementType(element);
    if (type != VT_EMPTY && type != VT_NULL && type != VT_VARIANT) return type;
  }
  return VT_VARIANT;
}

template <typename Item, typename MakeElement>
Variant MakeArray(VARTYPE type, std::span<const Item> items, MakeElement make_element) {
  if (items.empty()) throw COleException(E_INVALIDARG);
  Variant array = Variant::Array(type, static_cast<uint32_t>(items.size()));
  auto* element = static_cast<decltype(make_element(items.front()))*>(array.parray->data);
  for (const Item& item : items) *element++ = make_element(item);
  return array;
}

}  // namespace

SafeArrayEnumerator::SafeArrayEnumerator(const SAFEARRAY& array) : array_(array) {
  if (!CanWalk(array)) throw COleException(E_UNEXPECTED);
}

VARIANT SafeArrayEnumerator::Current() const {
  VARIANT value{};
  if (AtEnd()) return value;
  const bool fills_value = array_.elementSize == sizeof(VARIANT);
  std::memcpy(fills_value ? static_cast<void*>(&value) : &value.llVal,
              static_cast<const uint8_t*>(array_.data) + size_t{index_} * array_.elementSize,
              array_.elementSize);
  if (array_.elementType != VT_VARIANT) value.vt = array_.elementType;
  return value;
}

HRESULT SafeArrayEnumerator::Next() {
  if (!AtEnd()) ++index_;
  return AtEnd() ? E_INVALIDARG : S_OK;
}

HRESULT EnumerateSafeArray(const SAFEARRAY* array, const ElementCallback& callback, bool stop_on_failure) {
  if (!array || !callback) return E_POINTER;
  if (!CanWalk(*array)) return E_UNEXPECTED;
  for (SafeArrayEnumerator elements(*array); !elements.AtEnd(); elements.Next()) {
    if (const HRESULT result = callback(elements.Current()); Failed(result) && stop_on_failure) return result;
  }
  return S_OK;
}

VARTYPE GetArrayElementType(const SAFEARRAY& array) { return FirstConcreteType(array, 0); }

Variant MakeObjectArray(std::span<const RefPtr<Component>> objects) {
  return MakeArray(VT_UNKNOWN, objects, [](RefPtr<Component> object) { return object.Detach(); });
}

Variant MakeTextArray(std::span<const CString> texts) { return MakeArray(VT_BSTR, texts, NewBstr); }

HRESULT ByteArrayToHexText(Variant& value) noexcept {
  const std::optional<ByteView> bytes = ByteArrayOf(value);
  if (!bytes) return E_INVALIDARG;
  try {
    CString text;
    for (const uint8_t byte : *bytes) text += FormatHex(byte, 2);
    value = Variant::Text(text);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

Bytes CopyArrayBytes(const SAFEARRAY* array) {
  if (!array) throw COleException(E_OUTOFMEMORY);
  const auto* data = static_cast<const uint8_t*>(array->data);
  return {data, data + size_t{array->count} * array->elementSize};
}

}  // namespace dictdriver
