// Values in forms that do not depend on the host's options.
#pragma once

#include <cstdint>
#include <optional>

#include "formula/core/value.h"
#include "platform/text.h"

namespace dictdriver {

// The fewest decimals, at most ten, that show all of a number's significant digits.
uint16_t SignificantDecimals(double scaled);

// "-1234.5000000000". Nothing for a number that is not finite.
std::optional<CString> FormatPlainNumber(double scaled, uint16_t decimals = 10);

// "2003/12/31"; empty for the null date.
CString FormatNumericDate(DayNumber day);

// Native formula text that yields a simple value: "CCur (2.5)", "Date (2003, 12, 31)". A null date or time is
// written with zeros. Nothing for a text, a range or an array.
std::optional<CString> FormatLiteral(const FLValue& value);

}  // namespace dictdriver
