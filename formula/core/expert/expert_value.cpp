/*
 * Builds FormulaExpertValue objects from formula values and host data, and gives the simple ones
 * their copying, text and comparison. MakeFormulaExpertValue picks the class by the value's tag
 * and calls itself for range bounds and, through MakeArrayValue, for array elements, so each
 * parent owns its parts. FormulaExpertValueFromHost takes the same path once the host's data is in
 * an FLValue.
 */
#include "formula/core/expert/expert_value.h"

#include "formula/core/host_data.h"
#include "formula/core/scaled_number.h"
#include "formula/core/string_literal.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

using ValuePtr = std::unique_ptr<FormulaExpertValue>;

// For payloads with a > of their own; bool and CString go to the overloads below, which win over a
// template on an equal match.
template <typename Payload>
bool IsGreater(const Payload& a, const Payload& b, bool) {
  return a > b;
}

bool IsGreater(bool, bool, bool) { return false; }

bool IsGreater(const CString& a, const CString& b, bool case_sensitive) {
  return CompareTextRanges(a, b, case_sensitive) > 0;
}

// Integer elements become Numbers, so the array's type must change with them: an Integer array is
// given kNumberArray, an array of Integer ranges kNumberRangeArray. Other arrays keep their type.
ValuePtr MakeArrayValue(const FLValue& array) {
  const bool has_integers = array.scalar_tag() == FLValueTag::kInteger;
  const FLValueType number_type =
      array.element_tag() == FLValueTag::kRange ? FLValueType::kNumberRangeArray : FLValueType::kNumberArray;
  auto result = std::make_unique<FormulaExpertArrayValue>(has_integers ? number_type : array.type());
  for (const FLValue& element : array.elements()) result->Add(MakeFormulaExpertValue(element));
  return result;
}

}  // namespace

template <FLValueType Type, typename Payload>
ValuePtr FormulaExpertSimpleValue<Type, Payload>::Clone() const {
  return std::make_unique<FormulaExpertSimpleValue>(value_);
}

template <FLValueType Type, typename Payload>
CString FormulaExpertSimpleValue<Type, Payload>::GetText() const {
  if constexpr (Type == FLValueType::kString) return value_;
  return {};
}

template <FLValueType Type, typename Payload>
CString FormulaExpertSimpleValue<Type, Payload>::GetFormulaText(FLSyntax) const {
  if constexpr (Type == FLValueType::kString) return ToStringLiteral(value_);
  return {};
}

template <FLValueType Type, typename Payload>
bool FormulaExpertSimpleValue<Type, Payload>::IsEqual(const FormulaExpertValue& other) const {
  const Payload* payload = PayloadOf(other);
  return this == &other || (payload && value_ == *payload);
}

template <FLValueType Type, typename Payload>
bool FormulaExpertSimpleValue<Type, Payload>::IsGreaterThan(const FormulaExpertValue& other,
                                                            bool case_sensitive) const {
  const Payload* payload = PayloadOf(other);
  return payload && IsGreater(value_, *payload, case_sensitive);
}

// The cast succeeds only if both Type and Payload agree, so a Number and a Currency that both hold
// 500.0 are neither equal nor greater than one another.
template <FLValueType Type, typename Payload>
const Payload* FormulaExpertSimpleValue<Type, Payload>::PayloadOf(const FormulaExpertValue& other) {
  const auto* same = dynamic_cast<const FormulaExpertSimpleValue*>(&other);
  return same ? &same->value_ : nullptr;
}

// The members are defined here, not in the header, so other sources can link only with the types
// listed; a new alias there needs a line here.
template class FormulaExpertSimpleValue<FLValueType::kNumber, double>;
template class FormulaExpertSimpleValue<FLValueType::kCurrency, double>;
template class FormulaExpertSimpleValue<FLValueType::kBoolean, bool>;
template class FormulaExpertSimpleValue<FLValueType::kDate, DayNumber>;
template class FormulaExpertSimpleValue<FLValueType::kTime, SecondsOfDay>;
template class FormulaExpertSimpleValue<FLValueType::kDateTime, DateTimePair>;
template class FormulaExpertSimpleValue<FLValueType::kString, CString>;

ValuePtr MakeFormulaExpertValue(const FLValue& value) {
  switch (value.tag()) {
    case FLValueTag::kNumber: return std::make_unique<FormulaExpertNumberValue>(value.number());
    case FLValueTag::kInteger:
      return std::make_unique<FormulaExpertNumberValue>(ScaleToNumber(value.integer()));
    case FLValueTag::kCurrency: return std::make_unique<FormulaExpertCurrencyValue>(value.number());
    case FLValueTag::kBoolean: return std::make_unique<FormulaExpertBooleanValue>(value.boolean());
    case FLValueTag::kDate: return std::make_unique<FormulaExpertDateValue>(value.day());
    case FLValueTag::kTime: return std::make_unique<FormulaExpertTimeValue>(value.seconds());
    case FLValueTag::kDateTime: return std::make_unique<FormulaExpertDateTimeValue>(value.date_time());
    case FLValueTag::kString: return std::make_unique<FormulaExpertStringValue>(value.text());
    case FLValueTag::kRange:
      // An unset bound comes back from the inner call as null, which the range takes as missing.
      return std::make_unique<FormulaExpertRangeValue>(MakeFormulaExpertValue(value.lower()),
                                                       MakeFormulaExpertValue(value.upper()), value.flags());
    case FLValueTag::kArray: return MakeArrayValue(value);
    default: return nullptr;
  }
}

ValuePtr FormulaExpertValueFromHost(DbValueType type, const FLHostData& data) {
  FLValue value;
  // The second test sends the type there and back: DB_TYPE_INT32 and DB_TYPE_NUMBER both become a
  // Number, so at most one of them can pass.
  if (!AssignHostData(value, type, data) || ValueTypeToHostType(value.type()) != type) return nullptr;
  return MakeFormulaExpertValue(value);
}

CString GetUnmarkedFormulaText(const FormulaExpertValue& value) {
  CString text = value.GetFormulaText(FLSyntax::kNative);
  // Only a plain Currency loses its first character; a range or array of Currency keeps its whole
  // text.
  if (value.GetValueType() == FLValueType::kCurrency) text.erase(0, 1);
  return text;
}

}  // namespace dictdriver
