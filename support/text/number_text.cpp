#include "tolib/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr size_t kSignificantDigits = 15;
constexpr double kFormulaUnscale = 0.01;
constexpr size_t kExponentWidth = 3;

constexpr size_t kDistinguishingDigits = std::numeric_limits<double>::max_digits10;

// Rounding in steps (to the decimals, then to 15 digits) starts from as many digits as tell two doubles
// apart. Rounding to `decimals` places reads no digit beyond the one after them, so those are left out; a
// short text needs no memory of its own.
DigitString DigitsOf(double magnitude, std::optional<uint16_t> decimals = std::nullopt) {
  if (magnitude == 0) return {};
  std::array<char, 32> buffer{};  // "d.dddddddddddddddde+ddd" and a NUL
  const char* const end =
      std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::scientific,
                    static_cast<int>(kDistinguishingDigits) - 1)
          .ptr;
  const char* exponent = &buffer[kDistinguishingDigits + 2];
  if (*exponent == '+') ++exponent;
  int power = 0;
  std::from_chars(exponent, end, power);

  DigitString number{.digits = std::string(1, buffer[0]), .decimal_point = power + 1};
  size_t kept = kDistinguishingDigits;
  if (decimals && number.decimal_point + *decimals >= 0) {
    kept = std::min<size_t>(kept, number.decimal_point + *decimals + 1);
  }
  number.digits.append(&buffer[2], kept - 1);
  return number;
}

// Rounds half up to `count` digits, or pads with zeros. A carry out of the first digit makes one more.
void RoundToDigits(DigitString& number, size_t count) {
  std::string& digits = number.digits;
  const bool round_up = count < digits.size() && digits[count] >= '5';
  digits.resize(count, '0');
  if (!round_up) return;
  const size_t last_below_nine = digits.find_last_not_of('9');
  std::fill(digits.begin() + static_cast<ptrdiff_t>(last_below_nine + 1), digits.end(), '0');
  if (last_below_nine != std::string::npos) {
    ++digits[last_below_nine];
  } else {
    digits.insert(0, 1, '1');
    ++number.decimal_point;
  }
}

CString Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace

ParsedNumber ParseNumber(TextView text, char16_t decimal_separator) {
  text = TrimLeftWhiteSpace(text);
  const bool negative = text.starts_with(u'-');
  if (negative) text.remove_prefix(1);

  double value = 0;
  double divisor = 1;
  bool digit_seen = false;
  bool in_fraction = false;
  bool fraction_full = false;
  for (; !text.empty(); text.remove_prefix(1)) {
    const char16_t c = text.front();
    if (IsAsciiDigit(c)) {
      digit_seen = true;
      const double longer = value * 10 + (c - u'0');
      fraction_full = in_fraction && (fraction_full || std::isinf(longer) || std::isinf(divisor * 10));
      if (fraction_full) continue;
      if (std::isinf(longer)) break;
      value = longer;
      if (in_fraction) divisor *= 10;
    } else if (c == decimal_separator && !in_fraction) {
      in_fraction = true;
    } else {
      break;
    }
  }
  value /= divisor;
  return {.value = negative ? -value : value, .ok = digit_seen && text.empty()};
}

int32_t ParseIntText(TextView text) {
  return static_cast<int32_t>(std::strtoll(ToUtf8(text).c_str(), nullptr, 10));
}

CString FormatHex(uint32_t value, size_t width) {
  std::array<char, 2 * sizeof(value)> buffer{};
  const CString digits(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, 16).ptr);
  return CString(width - std::min(width, digits.size()), u'0') + digits;
}

CString FormatInteger(int64_t value, bool zero_pad, size_t width) {
  CString text = IntegerText(value);
  if (text.size() < width)
    text.insert(zero_pad && value < 0 ? 1 : 0, width - text.size(), zero_pad ? u'0' : u' ');
  return text;
}

double RoundTo15SignificantDigits(double value) {
  const double magnitude = std::fabs(value);
  const double scale = std::pow(10.0, kSignificantDigits - (std::floor(std::log10(magnitude)) + 1));
  const double rounded = std::floor(magnitude * scale + 0.5) / scale;
  return std::isfinite(rounded) ? std::copysign(rounded, value) : value;
}

void RoundDigitString(DigitString& number) {
  const size_t length = number.digits.size();
  if (length <= kSignificantDigits) return;
  RoundToDigits(number, kSignificantDigits);
  number.digits.append(length - kSignificantDigits, '0');
}

std::optional<DigitText> FormatFixedDigits(double value, uint16_t decimals, bool unscaled) {
  if (!std::isfinite(value)) return std::nullopt;
  if (!unscaled) value *= kFormulaUnscale;
  DigitString number = DigitsOf(std::fabs(value), decimals);
  if (const int count = number.decimal_point + decimals; count >= 0) RoundToDigits(number, count);
  RoundDigitString(number);

  std::string& text = number.digits;
  if (number.decimal_point > 0) {
    if (decimals > 0) text.insert(number.decimal_point, 1, '.');
  } else if (decimals <= -number.decimal_point) {
    text = "0";
  } else {
    text.insert(0, "0." + std::string(-number.decimal_point, '0'));
  }
  return DigitText{Widen(text), value < 0};
}

std::optional<DigitText> FormatScientificDigits(double value, uint16_t decimals, bool unscaled) {
  if (!std::isfinite(value)) return std::nullopt;
  if (!unscaled) value *= kFormulaUnscale;
  const size_t count = size_t{decimals} + 1;
  DigitString number = DigitsOf(std::fabs(value));
  RoundToDigits(number, count);
  RoundDigitString(number);
  number.digits.resize(count);
  if (decimals > 0) number.digits.insert(1, 1, '.');

  const int exponent = value == 0 ? 0 : number.decimal_point - 1;
  return DigitText{Widen(number.digits) + (exponent < 0 ? u"e-" : u"e+") +
                       FormatInteger(std::abs(exponent), true, kExponentWidth),
                   value < 0};
}

}  // namespace dictdriver
