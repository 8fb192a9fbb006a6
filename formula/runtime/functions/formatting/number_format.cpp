// FLValueFormatter's numbers.

#include <algorithm>
#include <cmath>

#include "formula/core/scaled_number.h"
#include "formula/runtime/functions/formatting/value_formatter.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

// A scaled number is a hundred times its plain value, so whole scaled units are hundredths. Each
// level above this one rounds ten times coarser, each level below it keeps one more decimal.
constexpr uint32_t kHundredthsLevel = 9;  // whole units of a scaled number
constexpr uint32_t kCoarsestLevel = 17;
constexpr double kLeastScientific = 1e17;
constexpr size_t kGroupDigits = 3;

// Level 0 does not round at all, and from kWholeUnitsLevel upwards the rounding leaves no decimals
// that could be cut or padded.
bool RoundsToDecimals(const FLNumberFormat& format) {
  return format.rounding_level > 0 && format.rounding_level < FLNumberFormat::kWholeUnitsLevel;
}

// What the rounding has left beyond the decimals shown is cut off, not rounded again.
double CutToDecimals(double scaled, const FLNumberFormat& format) {
  if (!RoundsToDecimals(format) || format.decimals >= format.RoundingDecimals()) return scaled;
  // For one decimal the factor is 0.1: a scaled 123456 becomes 12345.6, is floored to 12345 and
  // returns as 123450, so 1234.56 shows as 1234.5. Flooring the magnitude and restoring the sign
  // cuts negatives towards zero as well.
  const double factor = std::pow(10.0, format.decimals - kScaleDecimals);
  return std::copysign(std::floor(std::abs(scaled) * factor) / factor, scaled);
}

CString Grouped(TextView digits, TextView separator) {
  CString text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come, so groups are formed from the right: "1234567" gets a
    // separator before the 2 and before the 5. An empty separator leaves the digits as they are.
    if (i > 0 && (digits.size() - i) % kGroupDigits == 0) text += separator;
    text += digits[i];
  }
  return text;
}

std::optional<CString> DigitsOf(double scaled, const FLNumberFormat& format) {
  // Asks for no more decimals than the rounding keeps. The places still missing up to
  // format.decimals are filled with zeros below, so the fraction can't be longer than
  // format.decimals, which the unsigned subtraction there relies on.
  const uint16_t decimals =
      RoundsToDecimals(format) ? std::min(format.decimals, format.RoundingDecimals()) : format.decimals;
  // The limit applies to the plain value, hence the division by the scale.
  const bool scientific = std::abs(scaled) / kNumberScale >= kLeastScientific;
  const std::optional<DigitText> plain =
      (scientific ? FormatScientificDigits : FormatFixedDigits)(scaled, decimals, /*unscaled=*/false);
  if (!plain) return std::nullopt;

  const TextView mantissa = TextView(plain->text).substr(0, plain->text.find(u'e'));
  TextView whole = mantissa.substr(0, mantissa.find(u'.'));
  // Without a decimal point, whole is the entire mantissa, and the min keeps substr from starting
  // past its end.
  const TextView fraction = mantissa.substr(std::min(whole.size() + 1, mantissa.size()));
  // Drops the zero of "0.50" to give ".50". An exact zero without decimals keeps its "0", as
  // nothing else would be left to show.
  if (!format.leading_zero && whole == u"0" && (format.decimals > 0 || scaled != 0)) whole = {};

  CString text = Grouped(whole, format.use_thousands_separator ? format.thousands_separator : TextView());
  if (format.decimals > 0)
    text.append(format.decimal_separator).append(fraction).append(format.decimals - fraction.size(), u'0');
  // Puts the exponent back, if there is one; it was kept out of the grouping and the zero padding.
  return text.append(TextView(plain->text).substr(mantissa.size()));
}

// Runs before PlaceSigns, which puts the sign before or after a symbol already in place. The
// comparison relies on the leading positions coming first in FLCurrencyPosition.
void PlaceCurrencySymbol(FormattedNumber& number, const FLNumberFormat& format) {
  const bool leading = format.currency_position <= FLCurrencyPosition::kLeadingInsideNegative;
  if (format.currency_symbol_kind == FLCurrencySymbolKind::kFixed) {
    (leading ? number.outer_prefix : number.outer_suffix) += format.currency_symbol;
  } else if (format.currency_symbol_kind == FLCurrencySymbolKind::kFloating) {
    (leading ? number.inner_prefix : number.inner_suffix) += format.currency_symbol;
  }
}

void PlaceLeadingSign(FormattedNumber& number, const FLNumberFormat& format, char16_t sign) {
  // Here the symbol belongs inside the sign, so the sign goes in front of it, in whichever prefix
  // holds it: "-$5". Otherwise it goes next to the digits: "$-5".
  if (format.currency_position == FLCurrencyPosition::kLeadingInsideNegative) {
    const bool fixed = format.currency_symbol_kind == FLCurrencySymbolKind::kFixed;
    (fixed ? number.outer_prefix : number.inner_prefix).insert(0, 1, sign);
  } else {
    number.inner_prefix += sign;
  }
}

void PlaceTrailingSign(FormattedNumber& number, const FLNumberFormat& format, char16_t sign) {
  // Mirrors PlaceLeadingSign: the sign follows a symbol that belongs inside it, as in "5$-", and
  // otherwise stands between digits and symbol, as in "5-$".
  if (format.currency_position >= FLCurrencyPosition::kTrailingInsideNegative) {
    const bool fixed = format.currency_symbol_kind == FLCurrencySymbolKind::kFixed;
    (fixed ? number.outer_suffix : number.inner_suffix) += sign;
  } else {
    number.inner_suffix.insert(0, 1, sign);
  }
}

void PlaceSigns(FormattedNumber& number, const FLNumberFormat& format) {
  switch (format.negative_style) {
    case FLNegativeStyle::kNoSign: break;
    case FLNegativeStyle::kLeadingMinus: PlaceLeadingSign(number, format, u'-'); break;
    case FLNegativeStyle::kTrailingMinus: PlaceTrailingSign(number, format, u'-'); break;
    // The two brackets are placed independently, so a symbol can be inside one of them, as in
    // "($5)", or outside, as in "$(5)".
    case FLNegativeStyle::kBracketed:
      PlaceLeadingSign(number, format, u'(');
      PlaceTrailingSign(number, format, u')');
      break;
  }
}

}  // namespace

CSResult<CString> Composed(const CSResult<FormattedNumber>& number) {
  if (!number) return number.code();
  return number->outer_prefix + number->inner_prefix + number->text + number->inner_suffix +
         number->outer_suffix;
}

double RoundToLevel(double scaled, uint32_t level) {
  if (level == 0 || level > kCoarsestLevel) return scaled;
  const double magnitude = std::abs(scaled);
  // Level 10 has a unit of 10: a scaled 123456 is divided to 12345.6 and becomes 123460, which is
  // 1234.60.
  if (level >= kHundredthsLevel) {
    const double unit = std::pow(10.0, level - kHundredthsLevel);
    return std::copysign(std::floor(magnitude / unit + kRoundingBias) * unit, scaled);
  }
  const double factor = std::pow(10.0, kHundredthsLevel - level);
  // Only the fraction is multiplied, so a large whole part neither costs the fraction precision
  // nor takes part in the rounding except through a carry.
  const double whole = std::trunc(magnitude);
  return std::copysign(std::floor((magnitude - whole) * factor + kRoundingBias) / factor + whole, scaled);
}

CSResult<FormattedNumber> FLValueFormatter::FormatNumberText(double scaled, const FLNumberFormat& format,
                                                             Arguments arguments) const {
  FormattedNumber number;
  if (arguments == Arguments::kExplicit || !format.symbol_hidden_in_plain_calls)
    PlaceCurrencySymbol(number, format);

  const double rounded = RoundToLevel(scaled, format.rounding_level);
  // Tests the rounded value, so a number that merely rounds to zero gets the zero text too. Its
  // decimals are replaced by spaces, and it takes no sign but keeps its currency symbol.
  if (rounded == 0 && format.zero_value_text != FLNumberFormat::kNoZeroValueText &&
      format.zero_value_text != options_.zero_marker) {
    number.text = format.zero_value_text + CString(format.decimals, u' ');
    return number;
  }

  const double shown = CutToDecimals(rounded, format);
  std::optional<CString> digits = DigitsOf(shown, format);
  if (!digits) return FLFormatError::kNumberNotFormatted;
  number.text = std::move(*digits);
  // Looks at the value as shown: a small negative that was rounded or cut to zero is -0.0 here,
  // which is not below 0, and so gets no sign.
  if (format.reverse_sign ? shown > 0 : shown < 0) PlaceSigns(number, format);
  return number;
}

}  // namespace dictdriver
