#include "examples/dictread/value_text.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <span>
#include <stdexcept>

#include "examples/dictread/utf8.h"

namespace dictread {
namespace {

namespace chrono = std::chrono;

__extension__ using Magnitude = unsigned __int128;

constexpr size_t kCurrencyDecimals = 4;
constexpr chrono::sys_days kDayZero = chrono::year(1899) / 12 / 30;

template <typename Number, typename... Format>
void AppendChars(std::string& out, Number number, Format... format) {
  char text[48];
  out.append(text, std::to_chars(text, std::end(text), number, format...).ptr - text);
}

// An exponent only for the very large and the very small: 100000 is easier to read than 1e+05.
void AppendNumber(std::string& out, double number) {
  const bool plain = number == 0 || (std::abs(number) >= 1e-4 && std::abs(number) < 1e16);
  AppendChars(out, number, plain ? std::chars_format::fixed : std::chars_format::scientific);
}

void AppendScaled(std::string& out, bool negative, Magnitude magnitude, size_t decimals) {
  if (negative && magnitude != 0) out += '-';
  const size_t start = out.size();
  for (size_t place = 0; magnitude != 0 || place <= decimals; ++place, magnitude /= 10) {
    if (place == decimals && place != 0) out += '.';
    out += static_cast<char>('0' + static_cast<int>(magnitude % 10));
  }
  std::reverse(out.begin() + static_cast<ptrdiff_t>(start), out.end());
}

void AppendCurrency(std::string& out, CY amount) {
  const auto units = static_cast<uint64_t>(amount.int64);
  AppendScaled(out, amount.int64 < 0, amount.int64 < 0 ? -units : units, kCurrencyDecimals);
}

void AppendDecimal(std::string& out, const DECIMAL& decimal) {
  Magnitude magnitude = Magnitude{decimal.Hi32} << 64 | decimal.Lo64;
  size_t decimals = decimal.scale;
  for (; decimals > 0 && magnitude % 10 == 0; --decimals) magnitude /= 10;
  AppendScaled(out, decimal.sign == DECIMAL_NEG, magnitude, decimals);
}

void AppendPadded(std::string& out, const char* before, int64_t number, size_t width = 2) {
  const std::string digits = std::to_string(number);
  out.append(before).append(width - std::min(width, digits.size()), '0').append(digits);
}

// The time of day counts away from zero. Fractions of a second are dropped.
void AppendMoment(std::string& out, DATE date, DbValueType type) {
  const double whole = std::trunc(date);
  const auto time_of_day = chrono::round<chrono::milliseconds>(std::abs(date - whole) * chrono::days(1));
  const auto moment = kDayZero + chrono::days(std::llround(whole)) + time_of_day;
  const chrono::sys_days day = chrono::floor<chrono::days>(moment);
  if (type != DB_TYPE_TIME) {
    const chrono::year_month_day civil(day);
    AppendPadded(out, "", int{civil.year()}, 4);
    AppendPadded(out, "-", unsigned{civil.month()});
    AppendPadded(out, "-", unsigned{civil.day()});
  }
  if (type != DB_TYPE_DATE) {
    const chrono::hh_mm_ss time(moment - day);
    AppendPadded(out, type == DB_TYPE_TIME ? "" : "T", time.hours().count());
    AppendPadded(out, ":", time.minutes().count());
    AppendPadded(out, ":", time.seconds().count());
  }
}

void AppendHex(std::string& out, const SAFEARRAY& array) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (const uint8_t byte : std::span(static_cast<const uint8_t*>(array.data), array.count)) {
    out += kDigits[byte / 16];
    out += kDigits[byte % 16];
  }
}

}  // namespace

void AppendValue(std::string& out, const VARIANT& value, DbValueType field_type, const Driver& driver) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: return;
    case VT_I1: return AppendChars(out, value.cVal);
    case VT_UI1: return AppendChars(out, value.bVal);
    case VT_I2: return AppendChars(out, value.iVal);
    case VT_UI2: return AppendChars(out, value.uiVal);
    case VT_I4: return AppendChars(out, value.lVal);
    case VT_UI4: return AppendChars(out, value.ulVal);
    case VT_R8: return AppendNumber(out, value.dblVal);
    case VT_CY: return AppendCurrency(out, value.cyVal);
    case VT_DECIMAL: return AppendDecimal(out, value.decVal);
    case VT_BOOL: return AppendUtf8(out, value.boolVal ? u"true" : u"false");
    case VT_DATE: return AppendMoment(out, value.date, field_type);
    case VT_BSTR: return AppendUtf8(out, {value.bstrVal, driver.SysStringLen(value.bstrVal)});
    case VT_ARRAY | VT_UI1: return AppendHex(out, *value.parray);
    default: throw std::runtime_error("a value is of the unknown type " + std::to_string(value.vt));
  }
}

}  // namespace dictread
