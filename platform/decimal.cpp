/*
 * Converts decimals and currency amounts to and from integers, doubles and text, with 128-bit
 * integers for the exact work. Text passes through ParseNumeral into a Numeral, which keeps every
 * digit beside a power of ten, so that rounding waits until the target is known. Decimals leave
 * through Rescaled, which rounds, and Signed, which checks the range. Doubles become decimals by
 * way of text, and decimals become doubles by one division or by way of text. No state is kept
 * between calls.
 */
#include "platform/decimal.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace dictdriver::platform {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr int kMostScale = 28;
constexpr int kCurrencyDecimals = 4;
// The first mantissa that no longer fits the 96 bits of Hi32 and Lo64.
constexpr Wide kMantissaLimit = Wide{1} << 96;
constexpr Wide kInt64Limit = Wide{1} << 63;

constexpr Wide PowerOfTen(int exponent) {
  Wide power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

Wide MantissaOf(const DECIMAL& value) { return Wide{value.Hi32} << 64 | value.Lo64; }
// A larger scale counts as 28, which keeps PowerOfTen within 128 bits and the exponent in
// CompareDecimals from going negative.
int ScaleOf(const DECIMAL& value) { return std::min<int>(value.scale, kMostScale); }
// A zero with its sign bit set counts as positive, so it compares equal to a plain zero and prints
// without a minus.
bool IsNegative(const DECIMAL& value) { return (value.sign & DECIMAL_NEG) != 0 && MantissaOf(value) != 0; }

DECIMAL MakeDecimal(bool negative, Wide mantissa, int scale) {
  // The mantissa must be below kMantissaLimit, since the casts would silently drop higher bits.
  return {0, static_cast<uint8_t>(scale), static_cast<uint8_t>(negative && mantissa != 0 ? DECIMAL_NEG : 0),
          static_cast<uint32_t>(mantissa >> 64), static_cast<uint64_t>(mantissa)};
}

// The magnitude in units of 10^-scale, for a scale of at most 9.
Wide Rescaled(const DECIMAL& value, int scale) {
  const Wide mantissa = MantissaOf(value);
  // A mantissa below 2^96 times at most 10^9 stays below 2^126, hence the bound on the scale.
  if (scale >= ScaleOf(value)) return mantissa * PowerOfTen(scale - ScaleOf(value));
  const Wide divisor = PowerOfTen(ScaleOf(value) - scale);
  const Wide quotient = mantissa / divisor;
  // Doubling the rest finds a half without fractions. For 2.5 at scale 0 the quotient is 2 and
  // twice the rest equals the divisor 10; 2 is even and stays, while 3.5 becomes 4.
  const Wide twice_the_rest = mantissa % divisor * 2;
  return quotient + (twice_the_rest > divisor || (twice_the_rest == divisor && quotient % 2 == 1));
}

std::optional<int64_t> Signed(bool negative, Wide magnitude) {
  // `negative` raises the limit by one, so -2^63 is accepted and +2^63 is not.
  if (magnitude >= kInt64Limit + negative) return std::nullopt;
  return static_cast<int64_t>(negative ? -magnitude : magnitude);
}

// digits * 10^exponent
struct Numeral {
  // The magnitude in units of 10^-scale; nothing when it is far beyond any mantissa.
  std::optional<Wide> Scaled(int scale) const {
    constexpr int64_t kMostDigits = 36;
    // The digits left of the point once the value is scaled. 12.345 is "12345" with exponent -3;
    // at scale 2 that makes 4, so 1234 is kept, and the dropped 5 is an exact half that leaves the
    // even 1234 alone.
    const int64_t whole_digits = std::ssize(digits) + exponent + scale;
    // Below zero the value is under a tenth of a unit and rounds to 0. Exactly zero must go on,
    // because 0.7 at scale 0 still rounds to 1.
    if (digits.empty() || whole_digits < 0) return 0;
    // The first digit is not zero, so more than 36 digits exceed every limit here, while 36 digits
    // still fit 128 bits.
    if (whole_digits > kMostDigits) return std::nullopt;
    const auto kept = static_cast<size_t>(whole_digits);
    Wide magnitude = 0;
    for (size_t i = 0; i < kept; ++i) magnitude = magnitude * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    if (kept >= digits.size() || digits[kept] < '5') return magnitude;
    const bool is_half = digits[kept] == '5' && digits.find_first_not_of('0', kept + 1) == std::string::npos;
    return magnitude + (!is_half || magnitude % 2 == 1);
  }

  bool negative = false;
  std::string digits;  // without leading zeros
  int64_t exponent = 0;
};

// Takes an optional sign. True for "-".
bool TakeSign(TextView& text) {
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  return negative;
}

std::optional<int64_t> ParseExponent(TextView text) {
  // A long exponent stops at this cap instead of overflowing, and sums with digit counts and
  // scales stay far inside 64 bits.
  constexpr int64_t kBeyondAnyNumber = int64_t{1} << 40;
  const bool negative = TakeSign(text);
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsAsciiDigit)) return std::nullopt;
  int64_t exponent = 0;
  for (const char16_t digit : text) exponent = std::min(exponent * 10 + (digit - u'0'), kBeyondAnyNumber);
  return negative ? -exponent : exponent;
}

std::optional<Numeral> ParseNumeral(TextView text) {
  text = Trimmed(text, u" \t");
  Numeral numeral{.negative = TakeSign(text)};
  // The exponent is read first because each fraction digit then lowers it: "1.50e3" starts at 3
  // and ends as "150" with exponent 1.
  if (const size_t mark = text.find_first_of(u"eE"); mark != TextView::npos) {
    const std::optional<int64_t> exponent = ParseExponent(text.substr(mark + 1));
    if (!exponent) return std::nullopt;
    numeral.exponent = *exponent;
    text = text.substr(0, mark);
  }
  bool has_digit = false;
  bool in_fraction = false;
  for (const char16_t unit : text) {
    if (IsAsciiDigit(unit)) {
      has_digit = true;
      numeral.exponent -= in_fraction;
      // Leading zeros are dropped here but still lower the exponent in a fraction, so "0.05" is
      // "5" with exponent -2. A zero leaves no digits at all, and has_digit tells it from a text
      // without any.
      if (unit != u'0' || !numeral.digits.empty()) numeral.digits += static_cast<char>(unit);
    } else if (unit == u'.' && !in_fraction) {
      in_fraction = true;
    } else if (unit != u',' || !has_digit || in_fraction) {
      // A comma needs a digit somewhere before it and no point yet. Group sizes are not checked,
      // so "1,23" reads as 123.
      return std::nullopt;
    }
  }
  return has_digit ? std::optional(std::move(numeral)) : std::nullopt;
}

std::optional<DECIMAL> DecimalFromNumeral(const Numeral& numeral) {
  // Tries the scale the text asks for, then smaller ones until the mantissa fits. "8." with 28
  // zeros would need 8 * 10^28, above 2^96, so it gets scale 27. Each try rounds afresh from all
  // the digits, so no rounding builds on another.
  for (auto scale = static_cast<int>(std::clamp<int64_t>(-numeral.exponent, 0, kMostScale)); scale >= 0;
       --scale) {
    const std::optional<Wide> mantissa = numeral.Scaled(scale);
    if (mantissa && *mantissa < kMantissaLimit) return MakeDecimal(numeral.negative, *mantissa, scale);
  }
  return std::nullopt;
}

std::optional<CY> AsCurrency(std::optional<int64_t> units) {
  return units ? std::optional(CY{*units}) : std::nullopt;
}

}  // namespace

DECIMAL DecimalFromInt64(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  // Negating the unsigned bits gives the lowest int64_t its magnitude of 2^63, where signed
  // negation would overflow.
  return MakeDecimal(value < 0, value < 0 ? -bits : bits, 0);
}

DECIMAL DecimalFromUInt64(uint64_t value) { return MakeDecimal(false, value, 0); }

DECIMAL DecimalFromCurrency(CY value) {
  DECIMAL result = DecimalFromInt64(value.int64);
  result.scale = kCurrencyDecimals;
  return result;
}

std::optional<DECIMAL> DecimalFromDouble(double value) {
  char text[32];
  // Infinities and NaN come out as words, which ParseNumeral refuses.
  char* end = std::to_chars(text, std::end(text), value, std::chars_format::general, DBL_DIG).ptr;
  return DecimalFromText(CString(text, end));
}

std::optional<DECIMAL> DecimalFromText(TextView text) {
  const std::optional<Numeral> numeral = ParseNumeral(text);
  return numeral ? DecimalFromNumeral(*numeral) : std::nullopt;
}

std::optional<double> DoubleFromText(TextView text) {
  const std::optional<Numeral> numeral = ParseNumeral(text);
  if (!numeral) return std::nullopt;
  // The leading '0' gives from_chars a digit to read when the numeral is zero and has none.
  const std::string plain = '0' + numeral->digits + 'e' + std::to_string(numeral->exponent);
  double value = 0;
  const bool in_range = std::from_chars(plain.data(), plain.data() + plain.size(), value).ec == std::errc();
  // from_chars reports too large and too small alike and leaves `value` at 0. A positive sum means
  // a number of at least 1, thus too large; a tiny one is answered as 0.
  if (!in_range && std::ssize(numeral->digits) + numeral->exponent > 0) return std::nullopt;
  return numeral->negative ? -value : value;
}

std::optional<CY> CurrencyFromText(TextView text) {
  const std::optional<Numeral> numeral = ParseNumeral(text);
  const std::optional<Wide> units = numeral ? numeral->Scaled(kCurrencyDecimals) : std::nullopt;
  return units ? AsCurrency(Signed(numeral->negative, *units)) : std::nullopt;
}

double DecimalToDouble(const DECIMAL& value) {
  // One division of two exact doubles rounds correctly.
  constexpr int kLargestExactPower = 22;
  // Below 2^53 the mantissa lies wholly in Lo64 and is exact as a double, as is each power up to
  // 10^22.
  if (MantissaOf(value) >> DBL_MANT_DIG == 0 && value.scale <= kLargestExactPower) {
    const double magnitude = static_cast<double>(value.Lo64) / static_cast<double>(PowerOfTen(value.scale));
    return IsNegative(value) ? -magnitude : magnitude;
  }
  return DoubleFromText(DecimalToText(value)).value_or(0);
}

std::optional<int64_t> DecimalToInt64(const DECIMAL& value) {
  return Signed(IsNegative(value), Rescaled(value, 0));
}

std::optional<uint64_t> DecimalToUInt64(const DECIMAL& value) {
  const Wide magnitude = Rescaled(value, 0);
  // A negative value passes only if it rounds to zero: -0.4 gives 0, -1 gives nothing.
  if (magnitude > (IsNegative(value) ? 0 : std::numeric_limits<uint64_t>::max())) return std::nullopt;
  return static_cast<uint64_t>(magnitude);
}

DECIMAL TruncateDecimal(const DECIMAL& value) {
  return MakeDecimal(IsNegative(value), MantissaOf(value) / PowerOfTen(ScaleOf(value)), 0);
}

int CompareDecimals(const DECIMAL& a, const DECIMAL& b) {
  const int sign = IsNegative(a) ? -1 : 1;
  if (IsNegative(a) != IsNegative(b)) return sign;
  // Scaling a whole mantissa up to 28 places could overflow 128 bits, so the parts are compared
  // separately. 1.5 and 1.50 both become 1 and 5 * 10^27.
  const auto whole_and_fraction = [](const DECIMAL& value) {
    const Wide one = PowerOfTen(ScaleOf(value));
    return std::pair(MantissaOf(value) / one,
                     MantissaOf(value) % one * PowerOfTen(kMostScale - ScaleOf(value)));
  };
  const auto left = whole_and_fraction(a);
  const auto right = whole_and_fraction(b);
  return sign * ((left > right) - (left < right));
}

std::optional<CY> CurrencyFromDouble(double value) {
  // 10000 is 625 * 16 and 625 has 10 bits, so the product needs only 10 bits more than the double.
  static_assert(LDBL_MANT_DIG >= DBL_MANT_DIG + 10, "the product below must be exact");
  const long double units = std::rint(static_cast<long double>(value) * kCurrencyScale);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(units >= -0x1p63L && units < 0x1p63L)) return std::nullopt;
  return CY{static_cast<int64_t>(units)};
}

std::optional<CY> CurrencyFromDecimal(const DECIMAL& value) {
  return AsCurrency(Signed(IsNegative(value), Rescaled(value, kCurrencyDecimals)));
}

double CurrencyToDouble(CY value) {
  // Units beyond 2^53 may not be exact as a double, and dividing them would round twice.
  constexpr int64_t kExactLimit = int64_t{1} << DBL_MANT_DIG;
  const bool is_exact = value.int64 > -kExactLimit && value.int64 < kExactLimit;
  return is_exact ? static_cast<double>(value.int64) / kCurrencyScale
                  : DecimalToDouble(DecimalFromCurrency(value));
}

CString DecimalToText(const DECIMAL& value) {
  CString reversed;
  Wide mantissa = MantissaOf(value);
  // Writes from the last digit up and goes on at least to the units place. 1250 at scale 2 skips
  // its last zero and gives "12.5"; 5 at scale 2 gives "0.05".
  for (int place = -ScaleOf(value); mantissa != 0 || place <= 0; ++place, mantissa /= 10) {
    const auto digit = static_cast<char16_t>(u'0' + mantissa % 10);
    if (place == 0 && !reversed.empty()) reversed += u'.';
    if (place >= 0 || digit != u'0' || !reversed.empty()) reversed += digit;
  }
  if (IsNegative(value)) reversed += u'-';
  return {reversed.rbegin(), reversed.rend()};
}

CString CurrencyToText(CY value) { return DecimalToText(DecimalFromCurrency(value)); }

}  // namespace dictdriver::platform
