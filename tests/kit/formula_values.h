// Formula values as tests write and read them.
#pragma once

#include <string>
#include <string_view>

#include "formula/core/value.h"

namespace dictdriver::kit {

// From plain, unscaled numbers.
FLValue NumberValue(double plain);
FLValue CurrencyValue(double plain);
FLValue DateValue(int year, int month, int day);
FLValue TimeValue(int hour, int minute, int second);
FLValue DateTimeValue(int year, int month, int day, int hour, int minute, int second);
FLValue TextValue(std::string_view utf8);
// Of at least one element.
FLValue ArrayValue(std::vector<FLValue> elements);

// One line that tells every type and value apart, with numbers to 15 digits:
//   1.5   $1.5   7i   true   "text"   2020-01-31   13:05:09   2020-01-31 13:05:09   no date   no time   null
//   1 to_ 5   upTo 5   any   [1, 2]
std::string Describe(const FLValue& value);

}  // namespace dictdriver::kit
