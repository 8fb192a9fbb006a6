// ToText, which is also what "&" does to its operands.

#include <cmath>

#include "formula/core/host_environment.h"
#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/formatting/date_picture.h"
#include "formula/runtime/functions/formatting/number_picture.h"
#include "formula/runtime/functions/formatting/value_formatter.h"

namespace dictdriver {
namespace {

// Passed to RoundToLevel, this keeps eight decimals of the scaled number, which are ten of the
// plain one.
constexpr uint32_t kFinestRoundingLevel = 1;

// Each of these answers the text, or the error to raise.
using Text = CSResult<CString>;

TextView GetStringArgOr(const FLCall& call, size_t index, TextView otherwise) {
  return call.Has(index) ? call.GetStringArg(index) : otherwise;
}

// (x [, picture] [, decimals [, thousands separator [, decimal separator]]])
Text NumberWithArguments(const FLCall& call, const FLValueFormatter& formatter, const FLNumberFormat& usual) {
  // NumberAsText comes here only when there is a second argument. A string there is the picture
  // and moves the other arguments one place along.
  const bool has_picture = call[1].tag() == FLValueTag::kString;
  const size_t decimals_index = has_picture ? 2 : 1;
  FLNumberFormat format = usual;
  if (call.Has(decimals_index)) {
    const auto decimals = call.GetIntegerArg(decimals_index, 0, FLNumberFormat::kMaxDecimals);
    if (!decimals) return FLRuntimeError::kInvalidDecimals;
    // Decimals that are asked for replace the usual rounding as well; otherwise a format that
    // rounds to two decimals would fill a third one with a zero.
    format.SetRoundingLevel(kFinestRoundingLevel);
    format.SetDecimals(static_cast<uint16_t>(*decimals));
  }
  // Whatever follows the decimal separator is one argument too many.
  if (call.Has(decimals_index + 3)) return FLRuntimeError::kEvaluationFailed;
  const TextView thousands_separator = GetStringArgOr(call, decimals_index + 1, usual.thousands_separator);
  const TextView decimal_separator = GetStringArgOr(call, decimals_index + 2, usual.decimal_separator);
  // FormatNumberWithPicture expects plain digits with a "." between whole part and decimals. The
  // separators wanted in the result are handed to it afterwards.
  format.thousands_separator = has_picture ? u"" : thousands_separator;
  format.decimal_separator = has_picture ? u"." : decimal_separator;

  auto number = formatter.FormatNumberText(call[0].number(), format, FLValueFormatter::Arguments::kExplicit);
  if (number && has_picture) {
    auto merged =
        FormatNumberWithPicture(call[1].text(), thousands_separator, decimal_separator, number->text);
    if (!merged) return FLRuntimeError::kBadNumberFormat;
    // Only the digits pass through the picture. Signs and currency symbol stay in their prefixes
    // and suffixes, and Composed puts them around the merged text. A failed number skips the
    // merge, and Composed passes its error on.
    number->text = std::move(*merged);
  }
  return Composed(number);
}

Text NumberAsText(const FLCall& call, const FLValueFormatter& formatter, const FLNumberFormat& format) {
  // Checked ahead of the formatter, so that infinities and NaN raise an overflow and not the
  // formatter's own error.
  if (!std::isfinite(call[0].number())) return FLRuntimeError::kNumericOverflow;
  if (call.Has(1)) return NumberWithArguments(call, formatter, format);
  return Composed(formatter.FormatNumberText(call[0].number(), format));
}

// (x, picture [, AM text [, PM text]]), the last two only where there is a time.
Text MomentWithPicture(const FLCall& call, const FLTimeFormat& format) {
  const FLValue& value = call[0];
  // A date may have only its picture, so index 2 is already too many. Times and date-times may add
  // two designators, which makes index 4 the first one too many.
  if (call.Has(value.tag() == FLValueTag::kDate ? 2 : 4)) return FLRuntimeError::kEvaluationFailed;
  const TextView picture = call.GetStringArg(1);
  const Designators designators{GetStringArgOr(call, 2, format.am_text),
                                GetStringArgOr(call, 3, format.pm_text)};
  // An empty picture is an error like an invalid one, whatever text the formatter made of it. Each
  // kind of value has its own error code.
  const auto checked = [&](std::optional<CString> text, CSErrorCode bad_picture) -> Text {
    if (!text || picture.empty()) return bad_picture;
    return std::move(*text);
  };
  switch (value.tag()) {
    case FLValueTag::kDate:
      return checked(FormatDateWithPicture(value.day(), picture), FLRuntimeError::kBadDateFormat);
    case FLValueTag::kTime:
      return checked(FormatTimeWithPicture(value.seconds(), picture, designators),
                     FLRuntimeError::kBadTimeFormat);
    // Only date-times are left, since ValueAsText sends no other kinds here.
    default:
      return checked(FormatDateTimeWithPicture(value.date_time(), picture, designators),
                     FLRuntimeError::kBadDateTimeFormat);
  }
}

Text ValueAsText(const FLCall& call) {
  const FLFormatOptions& options = call.environment().GetFormatOptions();
  const FLValueFormatter formatter(options);
  const FLValue& value = call[0];
  const bool plain = !call.Has(1);
  switch (value.tag()) {
    case FLValueTag::kNumber: return NumberAsText(call, formatter, options.number);
    case FLValueTag::kCurrency: return NumberAsText(call, formatter, options.currency);
    case FLValueTag::kBoolean:
      // A boolean has no picture, so a second argument is an error.
      return plain ? formatter.FormatBooleanText(value.boolean()) : FLRuntimeError::kEvaluationFailed;
    case FLValueTag::kDate:
      return plain ? formatter.FormatDateText(value.day()) : MomentWithPicture(call, options.time);
    case FLValueTag::kTime:
      return plain ? formatter.FormatTimeText(value.seconds()) : MomentWithPicture(call, options.time);
    case FLValueTag::kDateTime:
      return plain ? formatter.FormatDateTimeText(value.date_time()) : MomentWithPicture(call, options.time);
    default: return FLRuntimeError::kEvaluationFailed;
  }
}

bool EvaluateToText(FLCall& call) {
  // A lone string is returned as it is. With further arguments it goes on to ValueAsText, which
  // has no case for strings and answers with an error.
  if (call[0].tag() == FLValueTag::kString && !call.Has(1)) return call.ReturnPart(call[0]);
  const Text text = ValueAsText(call);
  if (!text) return call.RaiseError(text.code());
  // FormatNumberWithPicture stops as soon as its whole part exceeds this limit, and the text it
  // leaves is still long enough to be refused here.
  if (text->size() > kMaxFormulaTextLength) return call.RaiseError(FLRuntimeError::kStringTooLong);
  return call.ReturnString(*text);
}

constexpr FLFunction kFunctions[] = {{FLFunctionId::kToText, EvaluateToText}};

}  // namespace

FLFunctionFamily FormattingFunctions() { return kFunctions; }

}  // namespace dictdriver
