#include "formula/runtime/functions/text/numeric_text.h"

#include <cmath>

#include "formula/core/scaled_number.h"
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

TextView TakeDigits(TextView& text) {
  const TextView digits = text.substr(0, text.find_first_not_of(u"0123456789"));
  text.remove_prefix(digits.size());
  return digits;
}

// The digits of a number as one whole number, and the power of ten that puts its point back.
class Digits {
 public:
  bool empty() const { return empty_; }

  void AppendWhole(TextView digits) {
    empty_ = empty_ && digits.empty();
    for (const char16_t digit : digits) value_ = Followed(digit);
  }

  // Decimals that would overflow lie far beyond a double's precision, and are dropped.
  void AppendDecimals(TextView digits) {
    empty_ = empty_ && digits.empty();
    for (const char16_t digit : digits) {
      if (std::isinf(Followed(digit)) || std::isinf(divisor_ * 10)) return;
      value_ = Followed(digit);
      divisor_ *= 10;
    }
  }

  double Scaled() const {
    return divisor_ > kNumberScale ? value_ / ScaledToPlain(divisor_) : ScaleToNumber(value_ / divisor_);
  }

 private:
  double Followed(char16_t digit) const { return value_ * 10 + (digit - u'0'); }

  double value_ = 0;
  double divisor_ = 1;
  bool empty_ = true;
};

std::optional<double> ReadMagnitude(TextView text, const FLNumberFormat& format) {
  Digits digits;
  digits.AppendWhole(TakeDigits(text));
  while (SkipSeparator(text, format.thousands_separator)) digits.AppendWhole(TakeDigits(text));
  if (SkipSeparator(text, format.decimal_separator)) digits.AppendDecimals(TakeDigits(text));
  if (!text.empty() || digits.empty()) return std::nullopt;
  return digits.Scaled();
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
  const double magnitude = ScaleToNumber(ParseDecimalNumber(digits).value);
  return negative && magnitude != 0 ? -magnitude : magnitude;
}

}  // namespace dictdriver
