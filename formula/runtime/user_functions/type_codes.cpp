#include "formula/runtime/user_functions/type_codes.h"

#include <algorithm>
#include <iterator>

namespace dictdriver {
namespace {

using enum FLValueType;

struct TypeCodes {
  FLValueType type;
  UFResultType result;
  UFArgumentType argument;
};

constexpr TypeCodes kTypeCodes[] = {
    {kNumber, UF_RESULT_NUMBER, UF_ARG_NUMBER},
    {kCurrency, UF_RESULT_CURRENCY, UF_ARG_CURRENCY},
    {kBoolean, UF_RESULT_BOOLEAN, UF_ARG_BOOLEAN},
    {kDate, UF_RESULT_DATE, UF_ARG_DATE},
    {kTime, UF_RESULT_TIME, UF_ARG_TIME},
    {kDateTime, UF_RESULT_DATE_TIME, UF_ARG_DATE_TIME},
    {kString, UF_RESULT_STRING, UF_ARG_STRING},
    {kNumberRange, UF_RESULT_NUMBER_RANGE, UF_ARG_NUMBER_RANGE},
    {kCurrencyRange, UF_RESULT_CURRENCY_RANGE, UF_ARG_CURRENCY_RANGE},
    {kDateRange, UF_RESULT_DATE_RANGE, UF_ARG_DATE_RANGE},
    {kTimeRange, UF_RESULT_TIME_RANGE, UF_ARG_TIME_RANGE},
    {kDateTimeRange, UF_RESULT_DATE_TIME_RANGE, UF_ARG_DATE_TIME_RANGE},
    {kStringRange, UF_RESULT_STRING_RANGE, UF_ARG_STRING_RANGE},
    {kNumberArray, UF_RESULT_NUMBER_ARRAY, UF_ARG_NUMBER_ARRAY},
    {kCurrencyArray, UF_RESULT_CURRENCY_ARRAY, UF_ARG_CURRENCY_ARRAY},
    {kBooleanArray, UF_RESULT_BOOLEAN_ARRAY, UF_ARG_BOOLEAN_ARRAY},
    {kDateArray, UF_RESULT_DATE_ARRAY, UF_ARG_DATE_ARRAY},
    {kTimeArray, UF_RESULT_TIME_ARRAY, UF_ARG_TIME_ARRAY},
    {kDateTimeArray, UF_RESULT_DATE_TIME_ARRAY, UF_ARG_DATE_TIME_ARRAY},
    {kStringArray, UF_RESULT_STRING_ARRAY, UF_ARG_STRING_ARRAY},
    {kNumberRangeArray, UF_RESULT_NUMBER_RANGE_ARRAY, UF_ARG_NUMBER_RANGE_ARRAY},
    {kCurrencyRangeArray, UF_RESULT_CURRENCY_RANGE_ARRAY, UF_ARG_CURRENCY_RANGE_ARRAY},
    {kDateRangeArray, UF_RESULT_DATE_RANGE_ARRAY, UF_ARG_DATE_RANGE_ARRAY},
    {kTimeRangeArray, UF_RESULT_TIME_RANGE_ARRAY, UF_ARG_TIME_RANGE_ARRAY},
    {kDateTimeRangeArray, UF_RESULT_DATE_TIME_RANGE_ARRAY, UF_ARG_DATE_TIME_RANGE_ARRAY},
    {kStringRangeArray, UF_RESULT_STRING_RANGE_ARRAY, UF_ARG_STRING_RANGE_ARRAY},
};

// A parameter that takes either of two argument types.
struct AmountCodes {
  UFArgumentType parameter;
  UFArgumentType number;
  UFArgumentType currency;
};

constexpr AmountCodes kAmountCodes[] = {
    {UF_ARG_AMOUNT, UF_ARG_NUMBER, UF_ARG_CURRENCY},
    {UF_ARG_AMOUNT_RANGE, UF_ARG_NUMBER_RANGE, UF_ARG_CURRENCY_RANGE},
    {UF_ARG_AMOUNT_ARRAY, UF_ARG_NUMBER_ARRAY, UF_ARG_CURRENCY_ARRAY},
    {UF_ARG_AMOUNT_RANGE_ARRAY, UF_ARG_NUMBER_RANGE_ARRAY, UF_ARG_CURRENCY_RANGE_ARRAY},
};

}  // namespace

FLValueType MapUFTypeToValueType(UFResultType type) {
  const auto* row = std::ranges::find(kTypeCodes, type, &TypeCodes::result);
  return row == std::end(kTypeCodes) ? kNone : row->type;
}

UFArgumentType MapValueTypeToUFType(FLValueType type) {
  const auto* row = std::ranges::find(kTypeCodes, type, &TypeCodes::type);
  return row == std::end(kTypeCodes) ? UF_ARG_NONE : row->argument;
}

UFArgumentType UFTypeAsSent(FLValueType type, UFArgumentType parameter) {
  const UFArgumentType own = MapValueTypeToUFType(type);
  if (own == parameter) return own;
  const auto* amount = std::ranges::find(kAmountCodes, parameter, &AmountCodes::parameter);
  if (amount == std::end(kAmountCodes)) return UF_ARG_NONE;
  return own == amount->number || own == amount->currency ? amount->currency : UF_ARG_NONE;
}

}  // namespace dictdriver
