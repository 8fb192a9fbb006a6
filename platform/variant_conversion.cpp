#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <variant>

#include "platform/date_parser.h"
#include "platform/decimal.h"
#include "platform/exceptions.h"
#include "platform/variant.h"

// A conversion that cannot be made throws COleException; VariantChangeType answers its code.

namespace dictdriver {
namespace {

using namespace platform;

// Every numeric type fits one of these without loss.
using Number = std::variant<DECIMAL, double>;

template <typename T>
T Required(std::optional<T> value, HRESULT failure) {
  if (!value) throw COleException(failure);
  return *std::move(value);
}

// The value behind any references. It owns nothing.
VARIANT Dereferenced(VARIANT value) {
  constexpr int kDeepestReference = 8;
  for (int depth = 0; (value.vt & ~VT_BYREF) == VT_VARIANT; ++depth) {
    if (!value.pvarVal || depth == kDeepestReference) throw COleException(E_INVALIDARG);
    value = *value.pvarVal;
  }
  if (!(value.vt & VT_BYREF)) return value;
  if (!value.byref) throw COleException(E_INVALIDARG);

  const auto type = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
  VARIANT direct{};
  void* payload = type == VT_DECIMAL ? static_cast<void*>(&direct.decVal) : &direct.ullVal;
  std::memcpy(payload, value.byref, type & VT_ARRAY ? sizeof(void*) : ElementSize(type));
  direct.vt = type;
  return direct;
}

Number NumberOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY: return DECIMAL{};
    case VT_I1: return DecimalFromInt64(value.cVal);
    case VT_UI1: return DecimalFromInt64(value.bVal);
    case VT_I2: return DecimalFromInt64(value.iVal);
    case VT_UI2: return DecimalFromInt64(value.uiVal);
    case VT_I4:
    case VT_INT: return DecimalFromInt64(value.lVal);
    case VT_UI4:
    case VT_UINT: return DecimalFromInt64(value.ulVal);
    case VT_I8: return DecimalFromInt64(value.llVal);
    case VT_UI8: return DecimalFromUInt64(value.ullVal);
    case VT_BOOL: return DecimalFromInt64(value.boolVal ? VARIANT_TRUE : VARIANT_FALSE);
    case VT_CY: return DecimalFromCurrency(value.cyVal);
    case VT_DECIMAL: return value.decVal;
    case VT_R4: return double{value.fltVal};
    case VT_R8:
    case VT_DATE: return value.dblVal;
    case VT_BSTR:
      if (const std::optional<DECIMAL> exact = DecimalFromText(BstrView(value.bstrVal))) return *exact;
      throw COleException(DoubleFromText(BstrView(value.bstrVal)) ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH);
    default: throw COleException(DISP_E_TYPEMISMATCH);
  }
}

double DoubleOf(const VARIANT& value) {
  if (value.vt == VT_BSTR) return Required(DoubleFromText(BstrView(value.bstrVal)), DISP_E_TYPEMISMATCH);
  const Number number = NumberOf(value);
  const auto* exact = std::get_if<DECIMAL>(&number);
  return exact ? DecimalToDouble(*exact) : std::get<double>(number);
}

DECIMAL DecimalOf(const VARIANT& value) {
  const Number number = NumberOf(value);
  const auto* exact = std::get_if<DECIMAL>(&number);
  return exact ? *exact : Required(DecimalFromDouble(std::get<double>(number)), DISP_E_OVERFLOW);
}

CY CurrencyOf(const VARIANT& value) {
  const Number number = NumberOf(value);
  const auto* exact = std::get_if<DECIMAL>(&number);
  return Required(exact ? CurrencyFromDecimal(*exact) : CurrencyFromDouble(std::get<double>(number)),
                  DISP_E_OVERFLOW);
}

template <typename T>
T IntegerOf(const VARIANT& value) {
  if (value.vt == VT_BOOL) return static_cast<T>(value.boolVal ? VARIANT_TRUE : VARIANT_FALSE);
  const Number number = NumberOf(value);
  if (const auto* exact = std::get_if<DECIMAL>(&number)) {
    if (const auto whole = DecimalToInt64(*exact); whole && std::in_range<T>(*whole))
      return static_cast<T>(*whole);
    if (const auto whole = DecimalToUInt64(*exact); whole && std::in_range<T>(*whole))
      return static_cast<T>(*whole);
    throw COleException(DISP_E_OVERFLOW);
  }
  using Limits = std::numeric_limits<T>;
  const double whole = std::rint(std::get<double>(number));
  if (!(whole >= static_cast<double>(Limits::min()) && whole < std::ldexp(1.0, Limits::digits))) {
    throw COleException(DISP_E_OVERFLOW);
  }
  return static_cast<T>(whole);
}

float FloatOf(const VARIANT& value) {
  const double number = DoubleOf(value);
  if (std::abs(number) > FLT_MAX) throw COleException(DISP_E_OVERFLOW);
  return static_cast<float>(number);
}

bool BooleanOf(const VARIANT& value) {
  if (value.vt == VT_BSTR && EqualsIgnoringAsciiCase(BstrView(value.bstrVal), u"True")) return true;
  if (value.vt == VT_BSTR && EqualsIgnoringAsciiCase(BstrView(value.bstrVal), u"False")) return false;
  return DoubleOf(value) != 0;
}

DATE DateOf(const VARIANT& value) {
  if (value.vt == VT_BSTR)
    return Required(ParseDateTime(BstrView(value.bstrVal)), DISP_E_TYPEMISMATCH).ToOleDate();
  const DATE date = DoubleOf(value);
  Required(FromOleDate(date), DISP_E_OVERFLOW);
  return date;
}

CString GeneralText(double number, int digits) {
  char text[32];
  char* end =
      std::to_chars(text, std::end(text), number == 0 ? 0 : number, std::chars_format::general, digits).ptr;
  std::transform(text, end, text, ToAsciiUpper<char>);
  return {text, end};
}

// Day 0 is a time alone, and midnight of any other day a date alone.
CString DateText(DATE date) {
  const CivilTime time = Required(FromOleDate(date), DISP_E_OVERFLOW);
  if (OleDayFromDate(time.date) == 0) return TimeText(time.hour, time.minute, time.second);
  if (time.SecondsOfDay() == 0) return ShortDateText(time.date);
  return ShortDateText(time.date) + u' ' + TimeText(time.hour, time.minute, time.second);
}

CString TextOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY: return {};
    case VT_R4: return GeneralText(value.fltVal, FLT_DIG + 1);
    case VT_R8: return GeneralText(value.dblVal, DBL_DIG);
    case VT_DATE: return DateText(value.date);
    default: return DecimalToText(DecimalOf(value));
  }
}

Variant Converted(const VARIANT& value, VARTYPE type) {
  if (value.vt == type) return Variant(value);
  Variant result;
  switch (type) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_I1: result.cVal = IntegerOf<int8_t>(value); break;
    case VT_UI1: result.bVal = IntegerOf<uint8_t>(value); break;
    case VT_I2: result.iVal = IntegerOf<int16_t>(value); break;
    case VT_UI2: result.uiVal = IntegerOf<uint16_t>(value); break;
    case VT_I4:
    case VT_INT: result.lVal = IntegerOf<int32_t>(value); break;
    case VT_UI4:
    case VT_UINT: result.ulVal = IntegerOf<uint32_t>(value); break;
    case VT_I8: result.llVal = IntegerOf<int64_t>(value); break;
    case VT_UI8: result.ullVal = IntegerOf<uint64_t>(value); break;
    case VT_R4: result.fltVal = FloatOf(value); break;
    case VT_R8: return Variant::Number(DoubleOf(value));
    case VT_CY: return Variant::Currency(CurrencyOf(value));
    case VT_DATE: return Variant::Date(DateOf(value));
    case VT_BOOL: return Variant::Boolean(BooleanOf(value));
    case VT_DECIMAL: return Variant::Decimal(DecimalOf(value));
    case VT_BSTR: return Variant::Text(TextOf(value));
    default: throw COleException(DISP_E_TYPEMISMATCH);
  }
  result.vt = type;
  return result;
}

}  // namespace

HRESULT VariantChangeType(VARIANT& target, const VARIANT& source, VARTYPE type) noexcept {
  try {
    Variant result = Converted(Dereferenced(source), type);
    VariantClear(&target);
    target = result.Detach();
    return S_OK;
  } catch (const COleException& failure) {
    return failure.result;
  } catch (const std::exception&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace dictdriver
