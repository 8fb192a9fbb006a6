// Walking and building one-dimensional arrays of automation values.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/bytes.h"
#include "platform/variant.h"

namespace dictdriver {

// Shows each element as a value that borrows from the array, which must outlive it.
class SafeArrayEnumerator {
 public:
  // Throws COleException with E_UNEXPECTED for an array that cannot be walked.
  explicit SafeArrayEnumerator(const SAFEARRAY& array);

  uint32_t GetCount() const { return array_.count; }
  bool AtEnd() const { return index_ >= GetCount(); }
  // Empty at the end.
  VARIANT Current() const;
  // E_INVALIDARG when that reaches the end.
  HRESULT Next();

 private:
  const SAFEARRAY& array_;
  uint32_t index_ = 0;
};

using ElementCallback = std::function<HRESULT(const VARIANT&)>;

// E_POINTER without an array or a callback, E_UNEXPECTED for an array that cannot be walked. With
// `stop_on_failure`, the answer of the first callback that fails.
HRESULT EnumerateSafeArray(const SAFEARRAY* array, const ElementCallback& callback, bool stop_on_failure);

// For an array of variants, the first type among its elements and nested arrays that is not empty or null;
// VT_VARIANT when there is none.
VARTYPE GetArrayElementType(const SAFEARRAY& array);

// Both throw COleException with E_INVALIDARG for an empty list.
Variant MakeObjectArray(std::span<const RefPtr<Component>> objects);
Variant MakeTextArray(std::span<const CString> texts);

// Replaces an array of bytes by a text of two lower-case hexadecimal digits for each. E_INVALIDARG for any
// other value.
HRESULT ByteArrayToHexText(Variant& value) noexcept;
// The raw bytes of the elements. Throws COleException with E_OUTOFMEMORY for a null array.
Bytes CopyArrayBytes(const SAFEARRAY* array);

}  // namespace dictdriver
