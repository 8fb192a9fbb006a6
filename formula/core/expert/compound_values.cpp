/*
 * Holds ranges and arrays as trees of owned values and turns them into text in two ways: GetText
 * for reading, GetFormulaText as source in either syntax. Both work by asking the bounds or
 * elements for their own text and putting signs or words around it. An open side of a range is a
 * null pointer, which the methods test before they use a bound.
 */
#include "formula/core/expert/expert_value.h"

namespace dictdriver {
namespace {

using ValuePtr = std::unique_ptr<FormulaExpertValue>;

// Keeps null as null, so a range that is open on one side can be copied.
ValuePtr CloneOf(const ValuePtr& value) { return value ? value->Clone() : nullptr; }

const char16_t* LessSign(bool included) { return included ? u" <= " : u" < "; }

const char16_t* GreaterSign(bool included) { return included ? u" >= " : u" > "; }

// In the native syntax an underscore stands on the side of a bound that is excluded.
CString ExclusionMark(bool included) { return included ? u"" : u"_"; }

}  // namespace

// Brings pointers and flags into agreement: a bound that the flags rule out is dropped, and a side
// without a pointer is flagged as open.
FormulaExpertRangeValue::FormulaExpertRangeValue(ValuePtr lower, ValuePtr upper, FLRangeFlags flags)
    : lower_(flags.HasLower() ? std::move(lower) : nullptr),
      upper_(flags.HasUpper() ? std::move(upper) : nullptr),
      flags_(flags) {
  if (!lower_) flags_.bits |= FLRangeFlags::kNoLower;
  if (!upper_) flags_.bits |= FLRangeFlags::kNoUpper;
}

ValuePtr FormulaExpertRangeValue::Clone() const {
  return std::make_unique<FormulaExpertRangeValue>(CloneOf(lower_), CloneOf(upper_), flags_);
}

// Takes the type from whichever bound exists, the lower one first. A range open on both sides has
// no type.
FLValueType FormulaExpertRangeValue::GetValueType() const {
  const FormulaExpertValue* bound = lower_ ? lower() : upper();
  return bound ? ToRangeType(bound->GetValueType()) : FLValueType::kNone;
}

// From 1 included to 5 excluded gives "1 <= value < 5", and a lone excluded lower bound of 1 gives
// "value > 1". With no bounds the text is empty.
CString FormulaExpertRangeValue::GetText() const {
  if (IsSingleValue()) return lower_->GetText();
  const CString value = u"value";
  if (!upper_) return lower_ ? value + GreaterSign(IncludesLowerBound()) + lower_->GetText() : CString();
  const CString start = lower_ ? lower_->GetText() + LessSign(IncludesLowerBound()) : CString();
  return start + value + LessSign(IncludesUpperBound()) + upper_->GetText();
}

// With both bounds the syntaxes share one form, such as "1 To_ 5" when 5 is excluded. With an
// included lower bound alone, Basic gives "Is >= 5" and the native syntax "upFrom 5".
CString FormulaExpertRangeValue::GetFormulaText(FLSyntax syntax) const {
  if (IsSingleValue()) return lower_->GetFormulaText(syntax);
  if (lower_ && upper_) {
    return lower_->GetFormulaText(syntax) + u' ' + ExclusionMark(IncludesLowerBound()) + u"To" +
           ExclusionMark(IncludesUpperBound()) + u' ' + upper_->GetFormulaText(syntax);
  }
  if (!lower_ && !upper_) return {};

  const bool included = IncludesLowerBound() || IncludesUpperBound();
  const CString bound = (lower_ ? lower_ : upper_)->GetFormulaText(syntax);
  if (syntax == FLSyntax::kBasic) return CString(u"Is") + (lower_ ? GreaterSign : LessSign)(included) + bound;
  return (lower_ ? u"upFrom" : u"upTo") + ExclusionMark(included) + u' ' + bound;
}

// Passes the type on, so that an empty copy still has one. Elements must not be null, unlike the
// bounds of a range.
ValuePtr FormulaExpertArrayValue::Clone() const {
  auto copy = std::make_unique<FormulaExpertArrayValue>(type_);
  for (const ValuePtr& element : elements_) copy->Add(element->Clone());
  return copy;
}

// A blank follows the last element too.
CString FormulaExpertArrayValue::GetText() const {
  CString text;
  for (const ValuePtr& element : elements_) text += element->GetText() + u' ';
  return text;
}

CString FormulaExpertArrayValue::GetFormulaText(FLSyntax syntax) const {
  CString list;
  for (const ValuePtr& element : elements_) {
    // Compares addresses, not values, so equal elements still get their commas. An empty array
    // gives "[]" or "Array ()".
    if (&element != &elements_.front()) list += u", ";
    list += element->GetFormulaText(syntax);
  }
  return syntax == FLSyntax::kBasic ? u"Array (" + list + u')' : u'[' + list + u']';
}

}  // namespace dictdriver
