// Numbers as plain text, with no regard to the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/text.h"

namespace dictdriver {

struct ParsedNumber {
  double value = 0;  // of what was read, also when the text is no number
  bool ok = false;
};

// Reads blanks, one "-", digits and one separator. Anything else, a "+" or a trailing blank too, ends the
// reading and makes the text no number.
ParsedNumber ParseNumber(TextView text, char16_t decimal_separator);
inline ParsedNumber ParseDecimalNumber(TextView text) { return ParseNumber(text, u'.'); }

// The decimal integer at the start of the text, cut to 32 bits; 0 when there is none.
int32_t ParseIntText(TextView text);

// Lower-case digits, with zeros in front up to `width`.
CString FormatHex(uint32_t value, size_t width = 0);

// Right-aligned in at least `width` characters, of which a minus sign takes one.
CString FormatInteger(int64_t value, bool zero_pad = false, size_t width = 0);
inline CString FormatUInt16(uint16_t value, bool zero_pad, size_t width) {
  return FormatInteger(value, zero_pad, width);
}
inline CString FormatInt16(int16_t value, bool zero_pad, size_t width) {
  return FormatInteger(value, zero_pad, width);
}
inline CString FormatUInt32(uint32_t value, bool zero_pad, size_t width) {
  return FormatInteger(value, zero_pad, width);
}
inline CString FormatInt32(int32_t value, bool zero_pad, size_t width) {
  return FormatInteger(value, zero_pad, width);
}

// A magnitude, with "." as its point, and the sign that the text leaves out.
struct DigitText {
  CString text;
  bool negative = false;
};

// Both round half away from zero, keep 15 significant digits and have no answer for a value that is not
// finite. Unless `unscaled` is set the value is a formula number: one hundred times the number to write.

// "123.45", "0.050"; "0" when no digit falls within the decimals.
std::optional<DigitText> FormatFixedDigits(double value, uint16_t decimals, bool unscaled);
// "1.234e+003".
std::optional<DigitText> FormatScientificDigits(double value, uint16_t decimals, bool unscaled);

// Half away from zero. A value that is not finite, or too small to be scaled, stays as it is.
double RoundTo15SignificantDigits(double value);

// The number 0.digits times ten to the power of `decimal_point`.
struct DigitString {
  std::string digits;
  int decimal_point = 0;
};
// Rounds to 15 significant digits; the later ones become zeros.
void RoundDigitString(DigitString& number);

}  // namespace dictdriver
