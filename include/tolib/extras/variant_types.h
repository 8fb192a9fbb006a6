// Asking a VARIANT what it holds, and reading it as one type. Everything here looks through references, and
// through values that only point at another value.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "platform/variant.h"
#include "tolib/date_time_pair.h"

namespace dictdriver {

// Without VT_BYREF; the element type also without VT_ARRAY. A cycle of values counts as VT_EMPTY.
VARTYPE GetBaseType(const VARIANT& value);
VARTYPE GetElementType(const VARIANT& value);

bool IsOfType(const VARIANT& value, std::initializer_list<VARTYPE> types);
bool IsIntegerVariant(const VARIANT& value);
inline bool IsTextVariant(const VARIANT& value) { return IsOfType(value, {VT_BSTR}); }
inline bool IsErrorVariant(const VARIANT& value) { return IsOfType(value, {VT_ERROR}); }
inline bool IsBooleanVariant(const VARIANT& value) { return IsOfType(value, {VT_BOOL}); }
inline bool IsDateVariant(const VARIANT& value) { return IsOfType(value, {VT_DATE}); }
inline bool IsDoubleVariant(const VARIANT& value) { return IsOfType(value, {VT_R8}); }
inline bool IsDecimalVariant(const VARIANT& value) { return IsOfType(value, {VT_DECIMAL}); }
inline bool IsObjectVariant(const VARIANT& value) { return IsOfType(value, {VT_UNKNOWN, VT_DISPATCH}); }
inline bool IsArrayVariant(const VARIANT& value) { return (GetBaseType(value) & VT_ARRAY) != 0; }

// What a method may ask of an argument. Each kind of array also takes an array of variants.
enum class ArgumentKind {
  kInteger,
  kNumber,
  kDate,
  kText,
  kBoolean,
  kDispatch,
  kIntegerArray,
  kDispatchArray,
  kTextArray
};

// An optional argument may also be left out, which is VT_EMPTY or VT_ERROR.
bool IsArgumentOfKind(const VARIANT& value, ArgumentKind kind, bool optional = false);

// These convert as VariantChangeType does, and throw COleException when it fails.
Variant ConvertedVariant(const VARIANT& value, VARTYPE type);
inline int32_t VariantToInt32(const VARIANT& value) { return ConvertedVariant(value, VT_I4).lVal; }
inline uint32_t VariantToUInt32(const VARIANT& value) { return ConvertedVariant(value, VT_UI4).ulVal; }
inline bool VariantToBoolean(const VARIANT& value) {
  return ConvertedVariant(value, VT_BOOL).boolVal != VARIANT_FALSE;
}
inline DATE VariantToDate(const VARIANT& value) { return ConvertedVariant(value, VT_DATE).date; }
inline double VariantToDouble(const VARIANT& value) { return ConvertedVariant(value, VT_R8).dblVal; }
inline DECIMAL VariantToDecimal(const VARIANT& value) { return ConvertedVariant(value, VT_DECIMAL).decVal; }
inline CString VariantToText(const VARIANT& value) {
  return CString(BstrView(ConvertedVariant(value, VT_BSTR).bstrVal));
}
inline int32_t CurrencyToLong(CY amount) { return VariantToInt32(Variant::Currency(amount)); }
inline uint16_t CurrencyToUInt16(CY amount) {
  return ConvertedVariant(Variant::Currency(amount), VT_UI2).uiVal;
}
inline CY LongToCurrency(int32_t number) { return ConvertedVariant(Variant::Integer(number), VT_CY).cyVal; }

// Both are borrowed, and null for a value of another kind.
Component* GetVariantObject(const VARIANT& value);
SAFEARRAY* GetVariantArray(const VARIANT& value);

// The zero-terminated text in the block, which is freed.
CString TakeGlobalText(HGLOBAL block);
// A new block with that text and its terminator, which the caller frees. Null when memory runs out.
HGLOBAL CopyTextToGlobal(TextView text);

// The integer types that older clients lack become VT_I2 or VT_I4, or VT_DECIMAL when they do not fit.
void NormalizeVariant(Variant& value);
// A double or a date keeps 15 significant digits; other values stay as they are.
void RoundVariant(Variant& value);

// Day 1899-12-30 gives day 0. What does not convert, and all of a value that is no date, is missing.
DateTimePair VariantToDateTimePair(const VARIANT& value);
// Empty without a date. A year below 100 counts from 1900; a Julian February 29 that the Gregorian calendar
// lacks is March 1.
Variant DateTimeToVariant(DayNumber day, SecondsOfDay seconds = 0);
// Empty for kNoTime.
Variant SecondsOfDayToVariant(SecondsOfDay seconds);

template <typename Interface>
bool SupportsInterface(const VARIANT& value) {
  return dynamic_cast<Interface*>(GetVariantObject(value)) != nullptr;
}

// Also through two different interfaces.
inline bool IsSameObject(const Component* a, const Component* b) {
  return dynamic_cast<const void*>(a) == dynamic_cast<const void*>(b);
}

}  // namespace dictdriver
