// The C++ side of dictdriver/automation.h: values that free themselves, and conversion between their types.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "dictdriver/automation.h"
#include "platform/bytes.h"
#include "platform/component.h"
#include "platform/text.h"

namespace dictdriver {

inline TextView BstrView(const char16_t* text) {
  return text ? TextView(text, SysStringLen(text)) : TextView();
}

// The caller frees it. Throws std::bad_alloc.
BSTR NewBstr(TextView text);

// The size of a value of that type in an array or behind a reference; 0 for a type that has no value.
uint32_t ElementSize(VARTYPE type);

// The bytes of a one-dimensional VT_ARRAY | VT_UI1 value; nothing for any other.
std::optional<ByteView> ByteArrayOf(const VARIANT& value);

// A VARIANT that owns what it holds. Copying and the factories throw std::bad_alloc.
class Variant : public VARIANT {
 public:
  Variant() noexcept : VARIANT{} {}
  explicit Variant(const VARIANT& other);
  Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
  Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
  Variant& operator=(Variant other) noexcept {
    std::swap<VARIANT>(*this, other);
    return *this;
  }
  ~Variant() {
    if (MayOwnMemory(vt)) VariantClear(this);
  }

  static Variant Null() { return Variant(VT_NULL); }
  static Variant Boolean(bool value) {
    Variant result(VT_BOOL);
    result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
  }
  static Variant Integer(int32_t value) {
    Variant result(VT_I4);
    result.lVal = value;
    return result;
  }
  static Variant Number(double value) {
    Variant result(VT_R8);
    result.dblVal = value;
    return result;
  }
  static Variant Currency(CY value) {
    Variant result(VT_CY);
    result.cyVal = value;
    return result;
  }
  static Variant Date(DATE value) {
    Variant result(VT_DATE);
    result.date = value;
    return result;
  }
  static Variant Decimal(const DECIMAL& value) {
    Variant result;
    result.decVal = value;
    result.vt = VT_DECIMAL;
    return result;
  }
  static Variant Text(TextView text);
  static Variant ByteArray(ByteView bytes);
  static Variant Object(RefPtr<Component> object);
  // `count` zeroed elements from index 0, to be filled through parray->data.
  static Variant Array(VARTYPE element_type, uint32_t count);

  bool IsEmptyOrNull() const { return vt == VT_EMPTY || vt == VT_NULL; }

  // Hands the contents to the caller and becomes empty.
  [[nodiscard]] VARIANT Detach() noexcept { return std::exchange<VARIANT>(*this, VARIANT{}); }

  // False for the types whose clearing needs no call.
  static constexpr bool MayOwnMemory(VARTYPE type) {
    return type == VT_BSTR || type == VT_UNKNOWN || type == VT_DISPATCH || (type & VT_ARRAY) != 0;
  }

 private:
  explicit Variant(VARTYPE type) : Variant() { vt = type; }
};

// Converts `source`, through any references, and replaces `target`, which may be the same object.
//
// Fractions round half to even. A value that does not fit is DISP_E_OVERFLOW and one that has no such reading
// DISP_E_TYPEMISMATCH; `target` then stays as it was. Numbers in text use ".", and dates the user's locale.
HRESULT VariantChangeType(VARIANT& target, const VARIANT& source, VARTYPE type) noexcept;

}  // namespace dictdriver
