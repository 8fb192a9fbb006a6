// Numbers out of texts, and numbers in words and in Roman numerals.

#include <cmath>

#include "formula/core/host_environment.h"
#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/text/numeric_text.h"
#include "formula/runtime/user_functions/manager.h"

namespace dictdriver {
namespace {

std::optional<double> GetAmountInTextArg(const FLCall& call) {
  return ReadAmount(call.GetStringArg(0), call.environment().GetFormatOptions().currency);
}

bool IsNumeric(FLCall& call) { return call.ReturnBoolean(GetAmountInTextArg(call).has_value()); }

template <FLValueTag kResultTag>
bool ToAmount(FLCall& call) {
  const FLValue& value = call[0];
  if (IsScaledTag(value.tag())) return call.ReturnNumber(value.number(), kResultTag);
  if (value.tag() == FLValueTag::kBoolean)
    return call.ReturnNumber(ScaleToNumber(value.boolean() ? 1 : 0), kResultTag);
  if (value.tag() != FLValueTag::kString) return call.RaiseTypeError();
  const std::optional<double> amount = GetAmountInTextArg(call);
  return amount ? call.ReturnNumber(*amount, kResultTag) : call.RaiseError(FLRuntimeError::kNotNumeric);
}

bool Val(FLCall& call) { return call.ReturnNumber(ReadLeadingNumber(call.GetStringArg(0))); }

bool CBool(FLCall& call) { return call.ReturnBoolean(call.GetNumberArg(0) != 0); }

CSErrorCode WordsErrorOf(CSErrorCode status) {
  if (status == CSErrorCode::kToWordsModuleMissing) return FLRuntimeError::kWordsModuleMissing;
  if (status == CSErrorCode::kUserFunctionEntryPointMissing) return FLRuntimeError::kWordsModuleInvalid;
  return status;
}

bool ToWords(FLCall& call) {
  if (const CSErrorCode status = UFGetToWordsStatus(); Failed(status))
    return call.RaiseError(WordsErrorOf(status));
  const FLFormatOptions& options = call.environment().GetFormatOptions();
  const FLNumberFormat& format = call[0].tag() == FLValueTag::kNumber ? options.number : options.currency;
  const auto decimals =
      call.Has(1) ? call.GetIntegerArg(1, 0, FLNumberFormat::kMaxDecimals) : format.decimals;
  if (!decimals) return call.RaiseError(FLRuntimeError::kInvalidDecimals);
  const auto form = call.Has(2) ? call.GetIntegerArg(2, 0, static_cast<int32_t>(UFWordsForm::kCapitals)) : 0;
  if (!form) return call.RaiseError(FLRuntimeError::kInvalidWordsOption);
  if (!IsScaledTag(call[0].tag())) return call.RaiseTypeError();

  const auto words =
      UFTranslateNumberToWords(call[0].number() / kNumberScale, *decimals, static_cast<UFWordsForm>(*form));
  return words ? call.ReturnString(*words) : call.RaiseError(FLRuntimeError::kEvaluationFailed);
}

struct Numeral {
  int value;
  int least_form;  // the higher the form, the more concise the numeral
  TextView letters;
};

constexpr Numeral kNumerals[] = {
    {1000, 0, u"M"}, {999, 4, u"IM"}, {995, 3, u"VM"}, {990, 2, u"XM"}, {950, 1, u"LM"},
    {900, 0, u"CM"}, {500, 0, u"D"},  {499, 4, u"ID"}, {495, 3, u"VD"}, {490, 2, u"XD"},
    {450, 1, u"LD"}, {400, 0, u"CD"}, {100, 0, u"C"},  {99, 2, u"IC"},  {95, 1, u"VC"},
    {90, 0, u"XC"},  {50, 0, u"L"},   {49, 2, u"IL"},  {45, 1, u"VL"},  {40, 0, u"XL"},
    {10, 0, u"X"},   {9, 0, u"IX"},   {5, 0, u"V"},    {4, 0, u"IV"},   {1, 0, u"I"},
};

bool Roman(FLCall& call) {
  constexpr TextView kName = u"Roman";
  constexpr int kLargestNumber = 3999;
  constexpr int kMostConciseForm = 4;
  double rest = std::trunc(call.GetPlainArg(0));
  if (!(rest >= 0 && rest <= kLargestNumber)) return call.RaiseArgumentError(kName, 0);
  const double form = call.Has(1) ? std::trunc(call.GetPlainArg(1)) : 0;
  if (!(form >= 0 && form <= kMostConciseForm)) return call.RaiseArgumentError(kName, 1);

  CString text;
  for (const Numeral& numeral : kNumerals) {
    for (; numeral.least_form <= form && numeral.value <= rest; rest -= numeral.value)
      text += numeral.letters;
  }
  return call.ReturnString(text);
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kIsNumeric, IsNumeric},
    {FLFunctionId::kToNumber, ToAmount<FLValueTag::kNumber>},
    {FLFunctionId::kCCur, ToAmount<FLValueTag::kCurrency>},
    {FLFunctionId::kVal, Val},
    {FLFunctionId::kCBool, CBool},
    {FLFunctionId::kToWords, ToWords},
    {FLFunctionId::kRoman, Roman},
};

}  // namespace

FLFunctionFamily NumeralFunctions() { return kFunctions; }

}  // namespace dictdriver
