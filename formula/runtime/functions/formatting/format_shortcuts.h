// Conveniences for a host that sets up formats or shows numbers itself.
#pragma once

#include <cstdint>

#include "formula/core/format_options.h"
#include "tolib/result.h"

namespace dictdriver {

// Rounds to that many decimals, at most ten.
void SetRoundingDecimals(FLNumberFormat& format, uint16_t decimals);

void SetCurrencyPosition(FLNumberFormat& format, bool leading, bool outside_negative);

// The whole text as shown, with signs and symbol.
CSResult<CString> NumberToText(double scaled, const FLFormatOptions& options);
CSResult<CString> CurrencyToText(double scaled, const FLFormatOptions& options);
CSResult<CString> IntegerToText(int32_t integer, const FLFormatOptions& options);

}  // namespace dictdriver
