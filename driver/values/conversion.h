// Reading a value of one type as another. Each reader answers nothing for a value without data, for a type
// that has no such reading, and for a value that does not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "driver/values/scalar.h"
#include "tolib/date_time_record.h"

namespace dictdriver::driver {

// Where a conversion to text is not told how much room there is, it keeps this many characters.
inline constexpr size_t kMaxConvertedTextLength = 63;

// 64 bits, of which a narrower `destination` takes the low ones. Fractions are dropped, a date is its day
// number, and a text counts as far as it is an integer: "TRUE" is 0.
std::optional<int64_t> ConvertToInteger(ScalarView source, DbValueType destination);

std::optional<double> ConvertToNumber(ScalarView source);
std::optional<CY> ConvertToCurrency(ScalarView source);
std::optional<DECIMAL> ConvertToDecimal(ScalarView source);

// A number is taken as seconds by the first, and as a day number by the other two.
std::optional<DateTimeRecord> ConvertToTime(ScalarView source);
std::optional<DateTimeRecord> ConvertToDateTime(ScalarView source);
std::optional<DateTimeRecord> ConvertToDate(ScalarView source);

// For anything but a text. Numbers get two decimals; dates and times are written as the user's locale does.
std::optional<CString> FormatDriverValueAsText(ScalarView value);

}  // namespace dictdriver::driver
