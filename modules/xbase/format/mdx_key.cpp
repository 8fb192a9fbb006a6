/*
 * Turns a tag's key expression into a KeyFormula and computes the keys of records with it. Parse
 * splits the expression at '+' and binds each term to a column. The result is either one numeric
 * column, whose key is a packed decimal number, or a text made of fields and converted numbers.
 * KeyExpressionFor goes the other way and writes expressions in the form that Parse accepts.
 */
#include "modules/xbase/format/mdx_key.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <numeric>

#include "modules/xbase/format/mdx.h"
#include "modules/xbase/format/mdx_layout.h"
#include "platform/text.h"

namespace dictdriver::xbase {
namespace {

constexpr size_t kNumberKeyLength = 12;
constexpr std::string_view kConversion = "STR(";

// The exponent of 0.ddd, a byte with the sign and the number of digits, and the digits two to a byte.
std::string PackedNumber(double number) {
  // For 12.5 the text is "1.25000000000000e+01" and the digits are "125". The exponent becomes 1 +
  // 1 = 2, as 12.5 is 0.125 * 10^2. The key starts 0x36, 0x0D (3 digits << 2 | 1), 0x12, 0x50, and
  // the rest is zero.
  constexpr int kExponentBias = 0x34;
  constexpr int kNegative = 0x80;
  char text[32] = {};  // d.ddde+dd
  std::to_chars(text, std::end(text) - 1, std::abs(number), std::chars_format::scientific, DBL_DIG - 1);
  std::string digits = text[0] + std::string(text + 2, DBL_DIG - 1);
  // Zero loses all its digits here, which is why the exponent below has a case for no digits.
  digits.resize(digits.find_last_not_of('0') + 1);
  const int exponent = digits.empty() ? 0 : std::stoi(text + DBL_DIG + 2) + 1;

  std::string key(kNumberKeyLength, '\0');
  key[0] = static_cast<char>(kExponentBias + exponent);
  key[1] = static_cast<char>((number < 0 ? kNegative : 0) | digits.size() << 2 | 1);
  for (size_t i = 0; i < digits.size(); ++i) {
    key[2 + i / 2] = static_cast<char>(key[2 + i / 2] | (digits[i] - '0') << (i % 2 == 0 ? 4 : 0));
  }
  return key;
}

}  // namespace

// Expects text without blanks. A column name wins over STR, whose number may end in ",0" for no
// decimals.
std::optional<KeyFormula::Term> KeyFormula::ParseTerm(std::string_view text, const DbfLayout& layout) {
  if (const Column* column = layout.Find(text)) return Term{column, column->width, false};
  const size_t comma = text.find(',');
  if (!EqualsIgnoringAsciiCase(text.substr(0, kConversion.size()), kConversion) || comma == text.npos) {
    return std::nullopt;
  }
  const Column* column = layout.Find(text.substr(kConversion.size(), comma - kConversion.size()));
  uint8_t width = 0;
  const char* end = text.data() + text.size();
  // from_chars leaves `width` at 0 when the number is missing or above 255, and the next line
  // refuses that.
  const std::string_view rest(std::from_chars(text.data() + comma + 1, end, width).ptr, end);
  if (!column || width == 0 || (rest != ")" && rest != ",0)")) return std::nullopt;
  return Term{column, width, true};
}

std::optional<KeyFormula> KeyFormula::Parse(std::string_view expression, const DbfLayout& layout) {
  // An expression of the full size would leave no room for its closing zero in the tag's header.
  if (expression.size() >= mdx::tag::kExpressionSize) return std::nullopt;
  std::string text(expression);
  std::erase(text, ' ');
  KeyFormula formula;
  // With `<=`, a trailing '+' yields one more, empty term, so "A+" is not taken for "A".
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('+', start), text.size());
    const std::optional<Term> term = ParseTerm(std::string_view(text).substr(start, end - start), layout);
    if (!term) return std::nullopt;
    formula.terms_.push_back(*term);
    formula.is_number_ |= term->column->IsNumeric() && !term->is_converted;
    start = end + 1;
  }
  // A packed number cannot be joined to text, so in a sum a numeric column has to go through STR.
  if (formula.is_number_ && formula.terms_.size() > 1) return std::nullopt;
  return formula.length() > 0 ? std::optional(std::move(formula)) : std::nullopt;
}

size_t KeyFormula::length() const {
  if (is_number_) return kNumberKeyLength;
  const auto add = [](size_t sum, const Term& term) { return sum + term.width; };
  return std::min(std::accumulate(terms_.begin(), terms_.end(), size_t{0}, add), mdx::kLongestKey);
}

// A blank or malformed number counts as 0. In a text key `number` stays 0, so `stored` alone
// decides the order.
IndexKey KeyFormula::KeyOf(Record record) const {
  const auto number_of = [&](const Term& term) { return record.Number(*term.column).value_or(0); };
  if (is_number_) return {number_of(terms_[0]), PackedNumber(number_of(terms_[0]))};
  std::string key;
  for (const Term& term : terms_) {
    if (term.is_converted) {
      // A number too wide for its term becomes asterisks, so that the terms after it keep their
      // positions.
      key += NumberText(number_of(term), term.width, 0).value_or(std::string(term.width, '*'));
    } else {
      // Raw keeps the padding for the same reason.
      key += record.Raw(*term.column);
    }
  }
  key.resize(length());
  return {0, std::move(key)};
}

std::string KeyExpressionFor(std::span<const Column> columns) {
  std::string expression;
  for (const Column& column : columns) {
    if (!expression.empty()) expression += '+';
    // A lone number keeps its numeric key; in a sum Parse would refuse it unconverted.
    if (column.IsNumeric() && columns.size() > 1) {
      expression += std::string(kConversion) + column.name + ',' + std::to_string(column.width) + ')';
    } else {
      expression += column.name;
    }
  }
  std::transform(expression.begin(), expression.end(), expression.begin(), ToAsciiUpper<char>);
  return expression;
}

bool CanComputeKey(std::string_view expression, const DbfLayout& layout) {
  return KeyFormula::Parse(expression, layout).has_value();
}

}  // namespace dictdriver::xbase
