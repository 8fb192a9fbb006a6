// Reading numbers out of text. Results are scaled by 100, like every formula number.
#pragma once

#include <optional>

#include "formula/core/format_options.h"
#include "platform/text.h"

namespace dictdriver {

// The whole text must be an amount: digits with the format's separators, a currency symbol (the format's or
// "$") at either end, and a minus at either end or parentheses. Thousands separators may stand anywhere
// before the decimals.
std::optional<double> ReadAmount(TextView text, const FLNumberFormat& format);

// The number that the text begins with, or 0. Spaces are skipped, and one "-" anywhere in it is the sign.
double ReadLeadingNumber(TextView text);

}  // namespace dictdriver
