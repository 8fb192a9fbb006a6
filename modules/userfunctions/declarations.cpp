#include "modules/userfunctions/declarations.h"

#include <algorithm>
#include <span>

namespace dictdriver::userfunctions {
namespace {

constexpr UFResultType kParameterOnly{};

struct TypeName {
  UFArgumentType argument;
  UFResultType result;
  TextView name;
};

constexpr TypeName kTypeNames[] = {
    {UF_ARG_NUMBER, UF_RESULT_NUMBER, u"Number"},
    {UF_ARG_CURRENCY, UF_RESULT_CURRENCY, u"Currency"},
    {UF_ARG_AMOUNT, kParameterOnly, u"Amount"},
    {UF_ARG_BOOLEAN, UF_RESULT_BOOLEAN, u"Boolean"},
    {UF_ARG_DATE, UF_RESULT_DATE, u"Date"},
    {UF_ARG_TIME, UF_RESULT_TIME, u"Time"},
    {UF_ARG_DATE_TIME, UF_RESULT_DATE_TIME, u"DateTime"},
    {UF_ARG_STRING, UF_RESULT_STRING, u"String"},
    {UF_ARG_NUMBER_RANGE, UF_RESULT_NUMBER_RANGE, u"NumberRange"},
    {UF_ARG_CURRENCY_RANGE, UF_RESULT_CURRENCY_RANGE, u"CurrencyRange"},
    {UF_ARG_AMOUNT_RANGE, kParameterOnly, u"AmountRange"},
    {UF_ARG_DATE_RANGE, UF_RESULT_DATE_RANGE, u"DateRange"},
    {UF_ARG_TIME_RANGE, UF_RESULT_TIME_RANGE, u"TimeRange"},
    {UF_ARG_DATE_TIME_RANGE, UF_RESULT_DATE_TIME_RANGE, u"DateTimeRange"},
    {UF_ARG_STRING_RANGE, UF_RESULT_STRING_RANGE, u"StringRange"},
    {UF_ARG_NUMBER_ARRAY, UF_RESULT_NUMBER_ARRAY, u"NumberArray"},
    {UF_ARG_CURRENCY_ARRAY, UF_RESULT_CURRENCY_ARRAY, u"CurrencyArray"},
    {UF_ARG_AMOUNT_ARRAY, kParameterOnly, u"AmountArray"},
    {UF_ARG_BOOLEAN_ARRAY, UF_RESULT_BOOLEAN_ARRAY, u"BooleanArray"},
    {UF_ARG_DATE_ARRAY, UF_RESULT_DATE_ARRAY, u"DateArray"},
    {UF_ARG_TIME_ARRAY, UF_RESULT_TIME_ARRAY, u"TimeArray"},
    {UF_ARG_DATE_TIME_ARRAY, UF_RESULT_DATE_TIME_ARRAY, u"DateTimeArray"},
    {UF_ARG_STRING_ARRAY, UF_RESULT_STRING_ARRAY, u"StringArray"},
    {UF_ARG_NUMBER_RANGE_ARRAY, UF_RESULT_NUMBER_RANGE_ARRAY, u"NumberRangeArray"},
    {UF_ARG_CURRENCY_RANGE_ARRAY, UF_RESULT_CURRENCY_RANGE_ARRAY, u"CurrencyRangeArray"},
    {UF_ARG_AMOUNT_RANGE_ARRAY, kParameterOnly, u"AmountRangeArray"},
    {UF_ARG_DATE_RANGE_ARRAY, UF_RESULT_DATE_RANGE_ARRAY, u"DateRangeArray"},
    {UF_ARG_TIME_RANGE_ARRAY, UF_RESULT_TIME_RANGE_ARRAY, u"TimeRangeArray"},
    {UF_ARG_DATE_TIME_RANGE_ARRAY, UF_RESULT_DATE_TIME_RANGE_ARRAY, u"DateTimeRangeArray"},
    {UF_ARG_STRING_RANGE_ARRAY, UF_RESULT_STRING_RANGE_ARRAY, u"StringRangeArray"},
};

template <typename Code>
TextView NameOf(Code TypeName::*column, Code code) {
  const auto* row = std::ranges::find(kTypeNames, code, column);
  return code == Code{} || row == std::end(kTypeNames) ? u"Unknown" : row->name;
}

std::span<const UFArgumentType> ParametersOf(const UFFunction& function) {
  return {function.parameter_types, std::ranges::find(function.parameter_types, UF_ARG_NONE)};
}

CString CallOf(const UFFunction& function, bool with_types) {
  CString text = CString(function.name) + u" (";
  TextView separator;
  for (const UFArgumentType type : ParametersOf(function)) {
    text += separator;
    if (with_types) text += NameOf(&TypeName::argument, type);
    separator = u", ";
  }
  return text + u")";
}

}  // namespace

UFFunctionInfo InfoOf(const UFFunction& function) {
  const auto parameters = ParametersOf(function);
  UFFunctionInfo info{.result_type = function.result_type,
                      .parameter_count = static_cast<uint16_t>(parameters.size()),
                      .parameter_types = {},
                      .needs_printing_time = (function.flags & UF_NEEDS_PRINTING_TIME) != 0,
                      .keeps_job_state = (function.flags & UF_KEEPS_STATE) != 0,
                      .calculates_memory = function.measure != nullptr};
  std::ranges::copy(parameters, info.parameter_types);
  return info;
}

CString DeclarationOf(const UFFunction& function) {
  return CString(NameOf(&TypeName::result, function.result_type)) + u" " +
         CallOf(function, /*with_types=*/true);
}

CString TemplateOf(const UFFunction& function) { return CallOf(function, /*with_types=*/false); }

}  // namespace dictdriver::userfunctions
