#include "formula/runtime/functions/text/numeric_text.h"

#include "tolib/number_text.h"
#include "tolib/text_compare.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

bool StripFromEitherEnd(TextView& text, TextView symbol) {
  if (StartsWithText(text, symbol, /*case_sensitive=*/false)) {
    text = TrimLeftWhiteSpace(text.substr(symbol.size()));
    return true;
  }
  if (EndsWithText(text, symbol, /*case_sensitive=*/false)) {
    text = TrimRightWhiteSpace(text.substr(0, text.size() - symbol.size()));
    return true;
  }
  return false;
}

bool StripCurrencySymbol(TextView& text, TextView symbol) {
  constexpr TextView kDollar = u"$";
  return StripFromEitherEnd(text, symbol) || (symbol != kDollar && StripFromEitherEnd(text, kDollar));
}

// Answers whether there was a sign to remove.
bool NormalizeSignedText(TextView& text) {
  if (text.starts_with(u'-')) {
    text.remove_prefix(1);
  } else if (text.ends_with(u'-')) {
    text.remove_suffix(1);
  } else if (text.starts_with(u'(') && text.ends_with(u')')) {
    text = text.substr(1, text.size() - 2);
  } else {
    return false;
  }
  text = TrimWhiteSpace(text);
  return true;
}

bool SkipSeparator(TextView& text, TextView separator) {
  if (separator.empty() || !text.starts_with(separator)) return false;
  text.remove_prefix(separator.size());
  return true;
}

// Moves the leading digits of `text` onto the end of `value`, and answers their number.
size_t TakeDigits(TextView& text, double& value) {
  size_t count = 0;
  for (; count < text.size() && IsAsciiDigit(text[count]); ++count) value = value * 10 + (text[count] - u'0');
  text.remove_prefix(count);
  return count;
}

std::optional<double> ReadMagnitude(TextView text, const FLNumberFormat& format) {
  double value = 0;
  size_t whole_digits = TakeDigits(text, value);
  while (SkipSeparator(text, format.thousands_separator)) whole_digits += TakeDigits(text, value);
  const size_t decimals = SkipSeparator(text, format.decimal_separator) ? TakeDigits(text, value) : 0;
  if (!text.empty() || whole_digits + decimals == 0) return std::nullopt;

  double divisor = 1;
  for (size_t i = 0; i < decimals; ++i) divisor *= 10;
  return divisor > 100 ? value / (divisor * 0.01) : value / divisor * 100;
}

}  // namespace

std::optional<double> ReadAmount(TextView text, const FLNumberFormat& format) {
  text = TrimWhiteSpace(text);
  const bool symbol_outside_sign = StripCurrencySymbol(text, format.currency_symbol);
  const bool negative = NormalizeSignedText(text);
  if (!symbol_outside_sign) StripCurrencySymbol(text, format.currency_symbol);

  const std::optional<double> magnitude = ReadMagnitude(text, format);
  if (!magnitude) return std::nullopt;
  return negative && *magnitude != 0 ? -*magnitude : *magnitude;
}

double ReadLeadingNumber(TextView text) {
  CString digits;
  bool has_point = false;
  bool negative = false;
  for (const char16_t unit : TrimWhiteSpace(text)) {
    if (IsAsciiDigit(unit) || (unit == u'.' && !has_point)) {
      digits += unit;
      has_point |= unit == u'.';
    } else if (unit == u'-' && !negative) {
      negative = true;
    } else if (unit != u' ') {
      break;
    }
  }
  const double magnitude = ParseDecimalNumber(digits).value * 100;
  return negative && magnitude != 0 ? -magnitude : magnitude;
}

}  // namespace dictdriver
