/*
 * Adjusts number formats and turns scaled numbers into finished text through a temporary
 * FLValueFormatter. Numbers and currency differ only in which format of the options is applied; an
 * integer is scaled first and then takes the number path.
 */
#include "formula/runtime/functions/formatting/format_shortcuts.h"

#include <algorithm>

#include "formula/core/scaled_number.h"
#include "formula/runtime/functions/formatting/value_formatter.h"

namespace dictdriver {

void SetRoundingDecimals(FLNumberFormat& format, uint16_t decimals) {
  // Levels count down from whole units, one for each decimal, so 2 decimals give the level two
  // below. The cap is applied first, so 15 decimals act as kMaxDecimals.
  format.SetRoundingLevel(FLNumberFormat::kWholeUnitsLevel -
                          std::min(decimals, FLNumberFormat::kMaxDecimals));
}

void SetCurrencyPosition(FLNumberFormat& format, bool leading, bool outside_negative) {
  using enum FLCurrencyPosition;
  if (leading) {
    format.currency_position = outside_negative ? kLeadingOutsideNegative : kLeadingInsideNegative;
  } else {
    format.currency_position = outside_negative ? kTrailingOutsideNegative : kTrailingInsideNegative;
  }
}

CSResult<CString> NumberToText(double scaled, const FLFormatOptions& options) {
  return Composed(FLValueFormatter(options).FormatNumberText(scaled, options.number));
}

CSResult<CString> CurrencyToText(double scaled, const FLFormatOptions& options) {
  return Composed(FLValueFormatter(options).FormatNumberText(scaled, options.currency));
}

CSResult<CString> IntegerToText(int32_t integer, const FLFormatOptions& options) {
  return NumberToText(ScaleToNumber(integer), options);
}

}  // namespace dictdriver
