// Pictures of numbers, such as "#,##0.00".
#pragma once

#include <optional>

#include "platform/text.h"

namespace dictdriver {

// Lays `digits` ("1234.50" or "1.50e+020") into the picture. Where there is no digit, "#" writes a space and
// "0" a zero; "," and "." write the separators. Surplus decimals are cut off, surplus whole digits are
// written in front. Stops once the text is longer than a formula's may be. Nothing when the picture is
// invalid.
std::optional<CString> FormatNumberWithPicture(TextView picture, TextView thousands_separator,
                                               TextView decimal_separator, TextView digits);

}  // namespace dictdriver
