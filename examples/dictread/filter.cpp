#include "examples/dictread/filter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <compare>

#include "examples/dictread/utf8.h"

namespace dictread {
namespace {

bool IsNumeric(DbValueType type) { return type <= DB_TYPE_CURRENCY; }

std::optional<double> ParseNumber(const std::string& text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, number);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

// In `shape`, 0 stands for any digit.
bool HasShape(std::string_view text, std::string_view shape) {
  return std::equal(text.begin(), text.end(), shape.begin(), shape.end(),
                    [](char c, char wanted) { return wanted == '0' ? c >= '0' && c <= '9' : c == wanted; });
}

bool Suits(DbValueType type, const std::string& text) {
  switch (type) {
    case DB_TYPE_BOOLEAN: return text == "true" || text == "false";
    case DB_TYPE_DATE: return HasShape(text, "0000-00-00");
    case DB_TYPE_TIME: return HasShape(text, "00:00:00");
    case DB_TYPE_DATE_TIME: return HasShape(text, "0000-00-00T00:00:00");
    default: return !IsNumeric(type) || ParseNumber(text);
  }
}

std::string CheckedValue(DbValueType type, const Where& where) {
  std::string text = where.value;
  if (type == DB_TYPE_DATE_TIME && Suits(DB_TYPE_DATE, text)) text += "T00:00:00";
  if (!Suits(type, text)) throw UsageError("'" + text + "' is no value for " + where.field);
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
