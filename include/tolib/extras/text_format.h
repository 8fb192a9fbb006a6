// Further ways to write values as text.
#pragma once

#include <cstdint>

#include "platform/text.h"
#include "tolib/number_text.h"

namespace dictdriver {

inline CString FormatIntWidth(int16_t value, size_t width) { return FormatInteger(value, false, width); }

// With `fixed`, `digits` counts the decimals; otherwise the significant digits, in the shorter of the two
// notations.
CString FormatDoubleText(char16_t separator, double value, uint16_t digits, bool fixed);

// With the decimal separator of the user's locale.
CString FormatDoubleTextLocale(double value, uint16_t digits, bool fixed);
ParsedNumber ParseNumberLocale(TextView text);

// Every "%" that is followed by exactly that number.
CString ReplacePlaceholderText(TextView text, uint32_t number, TextView value);

// "#rrggbb" of a colour that has red in its lowest byte.
CString ColourToHtmlText(uint32_t colour);
CString EscapeHtmlText(TextView text);

}  // namespace dictdriver
