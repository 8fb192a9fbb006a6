/*
 * Makes one condition on a field into two forms: linked structures for the driver, and a
 * comparison with printed text for the host. The constructor checks the value first, and both
 * forms come from the checked text. Its members are built in the order in which they are declared,
 * each from earlier ones. The structures point into the Filter itself, so what node() returns
 * lives no longer than the Filter.
 */
#include "examples/dictread/filter.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <compare>

#include "examples/dictread/utf8.h"

namespace dictread {
namespace {

constexpr size_t kDateLength = 10;      // 2024-02-28
constexpr size_t kDateTimeLength = 19;  // 2024-02-28T13:05:00

// Rests on the order of the enumerators: each type up to and including DB_TYPE_CURRENCY counts as
// a number.
bool IsNumeric(DbValueType type) { return type <= DB_TYPE_CURRENCY; }

std::optional<double> ParseNumber(const std::string& text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, number);
  // The parse stops at the first character that does not fit, so 12x is refused because the end
  // was not reached. The words inf and nan do parse, and the last test refuses them.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

// In `shape`, 0 stands for any digit.
bool HasShape(std::string_view text, std::string_view shape) {
  // With both ends given, std::equal also compares the lengths, so a text that passes has every
  // position that Digits reads.
  return std::equal(text.begin(), text.end(), shape.begin(), shape.end(),
                    [](char c, char wanted) { return wanted == '0' ? c >= '0' && c <= '9' : c == wanted; });
}

// Only for the digits of a text of the right shape.
int Digits(std::string_view text, size_t at, size_t count) {
  int number = 0;
  std::from_chars(text.data() + at, text.data() + at + count, number);
  return number;
}

// 2024-02-28
bool IsDate(std::string_view text) {
  // The shape comes first because Digits reads fixed offsets. ok() then knows the calendar:
  // 2024-02-29 passes and 2023-02-29 does not.
  return HasShape(text, "0000-00-00") &&
         std::chrono::year_month_day(std::chrono::year(Digits(text, 0, 4)),
                                     std::chrono::month(static_cast<unsigned>(Digits(text, 5, 2))),
                                     std::chrono::day(static_cast<unsigned>(Digits(text, 8, 2))))
             .ok();
}

// 13:05:00
bool IsTime(std::string_view text) {
  constexpr int kHours = 24;
  constexpr int kMinutes = 60;
  return HasShape(text, "00:00:00") && Digits(text, 0, 2) < kHours && Digits(text, 3, 2) < kMinutes &&
         Digits(text, 6, 2) < kMinutes;
}

bool Suits(DbValueType type, std::string_view text) {
  switch (type) {
    case DB_TYPE_BOOLEAN: return text == "true" || text == "false";
    case DB_TYPE_DATE: return IsDate(text);
    case DB_TYPE_TIME: return IsTime(text);
    case DB_TYPE_DATE_TIME:
      // The length is tested before the character at offset 10 is read.
      return text.size() == kDateTimeLength && text[kDateLength] == 'T' &&
             IsDate(text.substr(0, kDateLength)) && IsTime(text.substr(kDateLength + 1));
    default: return !IsNumeric(type) || ParseNumber(std::string(text));
  }
}

// How a value of the type is written, for one that is not.
std::string_view AcceptedForm(DbValueType type) {
  switch (type) {
    case DB_TYPE_BOOLEAN: return "true or false";
    case DB_TYPE_DATE: return "a date, as in 2024-02-28";
    case DB_TYPE_TIME: return "a time of day, as in 13:05:00";
    case DB_TYPE_DATE_TIME: return "a date and time, as in 2024-02-28T13:05:00, or a date for its midnight";
    default: return "a number, as in 12, -2.5 or 1e6";
  }
}

std::string CheckedValue(DbValueType type, const Where& where) {
  std::string text = where.value;
  // 2024-02-28 becomes 2024-02-28T00:00:00, so Accepts compares texts of the same form.
  if (type == DB_TYPE_DATE_TIME && Suits(DB_TYPE_DATE, text)) text += "T00:00:00";
  if (!Suits(type, text)) {
    throw UsageError("'" + where.value + "' is no value for " + where.field + ", which takes " +
                     std::string(AcceptedForm(type)));
  }
  return text;
}

}  // namespace

// The value goes as text, which the driver converts to the field's type without losing a digit.
Filter::Filter(DbFieldInfo* field, const Where& where)
    : text_(CheckedValue(field->valueType, where)),
      number_(IsNumeric(field->valueType) ? ParseNumber(text_) : std::nullopt),
      wide_text_(ToUtf16(text_)),
      value_{sizeof value_, DB_VALUE_SCALAR, DB_TYPE_STRING, wide_text_.c_str()},
      condition_{sizeof condition_, field, where.comparison, &value_},
      node_{.size = sizeof node_, .nodeKind = DB_NODE_LEAF, .condition = &condition_} {}

// Apart from numbers, printed values sort as the values do.
bool Filter::Accepts(const std::string& printed) const {
  // As text, 10 would sort before 9, hence the numbers. A printed value that does not parse is
  // nullopt, which orders below every number.
  const std::partial_ordering order = number_ ? ParseNumber(printed) <=> number_ : printed <=> text_;
  switch (condition_.comparison) {
    case DB_COMPARE_NOT_EQUAL: return std::is_neq(order);
    case DB_COMPARE_LESS: return std::is_lt(order);
    case DB_COMPARE_LESS_OR_EQUAL: return std::is_lteq(order);
    case DB_COMPARE_GREATER: return std::is_gt(order);
    case DB_COMPARE_GREATER_OR_EQUAL: return std::is_gteq(order);
    default: return std::is_eq(order);
  }
}

}  // namespace dictread
