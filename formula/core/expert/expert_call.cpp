/*
 * Models a call with its arguments and writes it out as formula source. Arguments that hold a
 * value own it, and their text and copies are made by that value; a field argument refers to an
 * object instead.
 */
#include "formula/core/expert/expert_call.h"

#include "formula/core/expert/expert_value.h"
#include "formula/core/formula_texts.h"

namespace dictdriver {

std::unique_ptr<FormulaExpertArgument> FormulaExpertFieldArgument::Clone() const {
  return std::make_unique<FormulaExpertFieldArgument>(*object_);
}

FormulaExpertValueArgument::FormulaExpertValueArgument(std::unique_ptr<FormulaExpertValue> value)
    : value_(std::move(value)) {}

FormulaExpertValueArgument::~FormulaExpertValueArgument() = default;

CString FormulaExpertValueArgument::GetText() const { return value_->GetText(); }

CString FormulaExpertValueArgument::GetFormulaText(FLSyntax syntax) const {
  return value_->GetFormulaText(syntax);
}

// Clones the value too, so the copy does not share it. Each kind of argument has its own Clone to
// keep its class.
std::unique_ptr<FormulaExpertArgument> FormulaExpertConstantArgument::Clone() const {
  return std::make_unique<FormulaExpertConstantArgument>(value().Clone());
}

std::unique_ptr<FormulaExpertArgument> FormulaExpertDefaultArgument::Clone() const {
  return std::make_unique<FormulaExpertDefaultArgument>(value().Clone());
}

CString FormulaExpertDefaultArgument::GetText() const {
  constexpr MessageId kDefaultLabel = 25852;
  return LoadFormulaText(kDefaultLabel) + value().GetText();
}

std::unique_ptr<FormulaExpertArgument> FormulaExpertChoiceArgument::Clone() const {
  return std::make_unique<FormulaExpertChoiceArgument>(value().Clone());
}

// Basic assigns the call to the result variable, while a native formula is the call itself.
CString FormulaExpertCall::GetFormulaText(FLSyntax syntax) const {
  CString text = (syntax == FLSyntax::kBasic ? u"formula = " : u"") + function_->GetName() + u" (";
  for (const auto& argument : arguments_) {
    if (&argument != &arguments_.front()) text += u", ";
    // A null argument writes nothing but keeps its comma, so later ones hold their places: "(a, ,
    // c)".
    if (argument) text += argument->GetFormulaText(syntax);
  }
  return text + u")\r\n";
}

}  // namespace dictdriver
