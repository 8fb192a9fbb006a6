#include "tests/kit/formula_values.h"

#include <array>
#include <cstdio>

#include "formula/core/scaled_number.h"

namespace dictdriver::kit {
namespace {

template <typename... Arguments>
std::string Printed(const char* format, Arguments... arguments) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), format, arguments...);
  return text.data();
}

std::string DescribeDate(DayNumber day) {
  if (day == kNoDate) return "no date";
  const CalendarDate date = JulianDayToDate(day);
  return Printed("%04d-%02d-%02d", date.year, date.month, date.day);
}

std::string DescribeTime(SecondsOfDay seconds) {
  if (seconds == kNoTime) return "no time";
  const TimeOfDay time = SecondsToTime(seconds);
  return Printed("%02d:%02d:%02d", time.hour, time.minute, time.second);
}

std::string DescribeRange(const FLValue& range) {
  const FLRangeFlags flags = range.flags();
  const std::string lower_mark = flags.LowerIncluded() ? "" : "_";
  const std::string upper_mark = flags.UpperIncluded() ? "" : "_";
  if (!flags.HasLower()) {
    return flags.HasUpper() ? "upTo" + upper_mark + " " + Describe(range.upper()) : "any";
  }
  if (!flags.HasUpper()) return "upFrom" + lower_mark + " " + Describe(range.lower());
  return Describe(range.lower()) + " " + lower_mark + "to" + upper_mark + " " + Describe(range.upper());
}

std::string DescribeArray(const FLValue& array) {
  std::string list;
  for (const FLValue& element : array.elements()) list += (list.empty() ? "" : ", ") + Describe(element);
  return "[" + list + "]";
}

}  // namespace

FLValue NumberValue(double plain) { return FLValue::Number(ScaleToNumber(plain)); }

FLValue CurrencyValue(double plain) { return FLValue::Number(ScaleToNumber(plain), FLValueTag::kCurrency); }

FLValue DateValue(int year, int month, int day) { return FLValue::Date(DateToJulianDay(year, month, day)); }

FLValue TimeValue(int hour, int minute, int second) {
  return FLValue::Time(TimeToSeconds(hour, minute, second));
}

FLValue DateTimeValue(int year, int month, int day, int hour, int minute, int second) {
  return FLValue::DateTime({DateToJulianDay(year, month, day), TimeToSeconds(hour, minute, second)});
}

FLValue TextValue(std::string_view utf8) { return FLValue::String(FromUtf8(utf8)); }

FLValue ArrayValue(std::vector<FLValue> elements) {
  const FLValueTag tag = elements.front().tag();
  const FLValueTag bound_tag = tag == FLValueTag::kRange ? elements.front().element_tag() : FLValueTag::kNone;
  return FLValue::Array(tag, std::move(elements), bound_tag);
}

std::string Describe(const FLValue& value) {
  switch (value.tag()) {
    case FLValueTag::kNumber: return Printed("%.15g", value.number() / kNumberScale + 0.0);
    case FLValueTag::kCurrency: return Printed("$%.15g", value.number() / kNumberScale + 0.0);
    case FLValueTag::kInteger: return Printed("%di", value.integer());
    case FLValueTag::kBoolean: return value.boolean() ? "true" : "false";
    case FLValueTag::kDate: return DescribeDate(value.day());
    case FLValueTag::kTime: return DescribeTime(value.seconds());
    case FLValueTag::kDateTime: return DescribeDate(value.day()) + " " + DescribeTime(value.seconds());
    case FLValueTag::kString: return '"' + ToUtf8(value.text()) + '"';
    case FLValueTag::kRange: return DescribeRange(value);
    case FLValueTag::kArray: return DescribeArray(value);
    case FLValueTag::kNone: break;
  }
  return "null";
}

}  // namespace dictdriver::kit
