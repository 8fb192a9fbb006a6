// Exact conversions of decimals and currency amounts. Digits that do not fit round half to even; a value that
// does not fit, or a text that is no number, gives nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "dictdriver/automation.h"
#include "platform/text.h"

namespace dictdriver::platform {

constexpr int64_t kCurrencyScale = 10000;

DECIMAL DecimalFromInt64(int64_t value);
DECIMAL DecimalFromUInt64(uint64_t value);
DECIMAL DecimalFromCurrency(CY value);

// Keeps 15 significant digits, so that 0.1 is 0.1.
std::optional<DECIMAL> DecimalFromDouble(double value);

// Blanks, a sign, digits with "," between them, "." and a fraction, an exponent, blanks.
std::optional<DECIMAL> DecimalFromText(TextView text);
std::optional<double> DoubleFromText(TextView text);
std::optional<CY> CurrencyFromText(TextView text);

double DecimalToDouble(const DECIMAL& value);
std::optional<int64_t> DecimalToInt64(const DECIMAL& value);
std::optional<uint64_t> DecimalToUInt64(const DECIMAL& value);

// Drops the fraction; the result has scale 0.
DECIMAL TruncateDecimal(const DECIMAL& value);

// -1, 0 or 1.
int CompareDecimals(const DECIMAL& a, const DECIMAL& b);

std::optional<CY> CurrencyFromDouble(double value);
std::optional<CY> CurrencyFromDecimal(const DECIMAL& value);
double CurrencyToDouble(CY value);

// Without an exponent or trailing zeros: "-12.5".
CString DecimalToText(const DECIMAL& value);
CString CurrencyToText(CY value);

}  // namespace dictdriver::platform
