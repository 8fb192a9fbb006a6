#include "physdb/schema/parameters/param_description.h"

#include <utility>

#include "tolib/number_text.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr TextView kNullText = u"QVXNull";

CString NumberText(TextView value, uint16_t decimals) {
  const std::optional<DigitText> digits = FormatFixedDigits(ParseDecimalNumber(value).value, decimals, true);
  if (!digits) return CString(value);
  return digits->negative && digits->text != u"0" ? u'-' + digits->text : digits->text;
}

}  // namespace

CString PhysDbParamDescription::GetValueText() const {
  if (is_null) return CString(kNullText);
  const TextView value = values.empty() ? TextView() : values.front().first;
  switch (TraitsOf(sql_type).notation) {
    case SqlNotation::kInteger: return NumberText(value, 0);
    case SqlNotation::kFraction: return value.empty() ? u"0.0" : NumberText(value, decimal_digits);
    case SqlNotation::kText: break;
  }
  return CString(value);
}

std::optional<PhysDbParamValue> PhysDbParamDescription::ParseValue(TextView text) const {
  const SqlNotation notation = TraitsOf(sql_type).notation;
  if (notation == SqlNotation::kText || (nullable && text == kNullText))
    return PhysDbParamValue{CString(text)};

  const TextView number = TrimWhiteSpace(text);
  if (number.empty() || !ParseDecimalNumber(number).ok) return std::nullopt;
  if (notation == SqlNotation::kInteger && number.find(u'.') != TextView::npos) return std::nullopt;
  return PhysDbParamValue{CString(number)};
}

void PhysDbParamDescription::SetValue(PhysDbParamValue value) {
  is_null = nullable && value.first == kNullText;
  values.clear();
  if (!is_null) values.push_back(std::move(value));
}

}  // namespace dictdriver
