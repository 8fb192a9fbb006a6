// Running formulas, and adding what they name.
#include "tests/kit/formula_host.h"

#include <stdexcept>

#include "formula/runtime/runtime_front.h"
#include "tolib/text_compare.h"

namespace dictdriver::kit {
namespace {

constexpr uint32_t kTextFieldSize = 512;
constexpr char16_t kCustomFunctionMark = u'!';

std::string DescribeError(CSErrorCode code) { return "error " + std::to_string(static_cast<uint32_t>(code)); }

// For steps of the setup, where a failure is an exception. Errors of a formula under test come
// back in an Outcome instead.
void Require(CSErrorCode code, const std::string& what) {
  if (Failed(code)) throw std::runtime_error(what + ": " + DescribeError(code));
}

// Takes the scalar type first, so an array or a range gives the type of its elements.
DbValueType HostTypeOf(const FLValue& value) {
  return ValueTypeToHostType(GetScalarType(value.type())).value_or(DB_TYPE_NONE);
}

}  // namespace

std::string Outcome::Describe() const { return Failed(error) ? DescribeError(error) : kit::Describe(value); }

FormulaHost::FormulaHost(const FLFormatOptions& options) : variable_values_(GetVariableAllowance()) {
  default_message_.type = DB_TYPE_STRING;
  Require(Init(&variable_list_, options, /*thread_safe=*/false), "the formula engine did not start");
}

// Formulas hold references to one another through these two.
FormulaHost::~FormulaHost() {
  // Runs before any member is destroyed, so all formulas still exist while the references between
  // them are dropped.
  for (TestFormula& formula : formulas_) {
    formula.declaration.reset();
    formula.expert_call.reset();
  }
}

// The formula has no name, so no other can refer to it, but it stays in formulas_ and
// ForEachObject visits it too.
Outcome FormulaHost::Evaluate(std::string_view text, FLSyntax syntax) {
  return Evaluate(AddFormula({}, text, syntax));
}

// The compiled flag tells the two kinds of failure apart: it stays false when compiling fails and
// is true for an error of the run.
Outcome FormulaHost::Evaluate(TestFormula& formula, const FLRunInputs& inputs) {
  if (!formula.compiled) {
    if (const CSErrorCode error = formula.Compile(); Failed(error)) return {.error = error};
  }
  const CSErrorCode error = GetRuntimeFront()->Evaluate(formula, case_sensitive, inputs);
  return {.error = error, .compiled = true, .value = formula.result};
}

// The value is moved last, because the lines before still read its type.
TestObject& FormulaHost::AddField(std::string_view name, FLValue value) {
  TestObject& field = AddField(name, HostTypeOf(value));
  field.multi_value = IsArrayType(value.type());
  field.range_value = IsRangeType(value.type());
  field.current->value = std::move(value);
  return field;
}

// The current value stays null. A later object of the same name takes over the entry in names_,
// while the earlier one lives on.
TestObject& FormulaHost::AddField(std::string_view name, DbValueType type) {
  TestObject& field = AddObject(TestObject::Kind::kField, type, {});
  field.name = FromUtf8(name);
  names_[field.name] = &field;
  return field;
}

// A deque does not move its elements when it grows at the end, so the returned reference and the
// pointers in names_ stay good.
TestFormula& FormulaHost::AddFormula(std::string_view name, std::string_view text, FLSyntax syntax) {
  TestFormula& formula = formulas_.emplace_back(*this);
  formula.name = FromUtf8(name);
  formula.text = FromUtf8(text);
  formula.syntax = syntax;
  if (!name.empty()) names_[formula.name] = &formula;
  return formula;
}

// Named only after AddFormula has run, which keeps it out of names_. FindObject reaches it by its
// scan for marked names instead.
TestFormula& FormulaHost::AddCustomFunction(std::string_view name, std::string_view text, FLSyntax syntax) {
  TestFormula& function = AddFormula({}, text, syntax);
  function.name = FromUtf8(name);
  function.custom_function = true;
  return function;
}

TestAlert& FormulaHost::AddAlert(std::string_view name, std::string_view default_message,
                                 std::string_view condition, std::string_view message) {
  TestAlert& alert = alerts_.emplace_back();
  alert.name = FromUtf8(name);
  alert.default_message = FromUtf8(default_message);
  alert.condition = AddAlertFormula(condition, FLFormulaUsage::kGeneral, DB_TYPE_BOOLEAN);
  alert.message = AddAlertFormula(message, FLFormulaUsage::kAttribute, DB_TYPE_STRING);
  return alert;
}

TestObject& FormulaHost::AddSpecialField(FLSpecialFieldCode code, FLValue value) {
  const DbValueType type = HostTypeOf(value);
  TestObject& field = AddObject(TestObject::Kind::kSpecialField, type, std::move(value));
  special_fields_[code] = &field;
  return field;
}

// The deque starts with the default group in it, so the first group added here makes the size 2
// and gets level 1.
TestGroup& FormulaHost::AddGroup(FLHostObject& field, uint32_t condition) {
  TestGroup& group = groups_.emplace_back();
  group.descriptor = {&field, condition};
  group.level = static_cast<int32_t>(groups_.size()) - 1;
  return group;
}

// Stops at the first formula for which the visitor returns false, and then returns false itself.
bool FormulaHost::ForEachObject(const FormulaVisitor& visit) {
  return std::all_of(formulas_.begin(), formulas_.end(), visit);
}

// Plain names must match exactly. A name that starts with the mark is also compared, without it
// and ignoring case, with the custom functions; the scan does not stop at a match, so the last one
// added wins. The object is set to null when nothing is found.
CSErrorCode FormulaHost::FindObject(TextView name, FLHostObject*& object) {
  const auto named = names_.find(name);
  object = named == names_.end() ? nullptr : named->second;
  if (name.starts_with(kCustomFunctionMark)) {
    for (TestFormula& formula : formulas_) {
      if (formula.custom_function && CompareTextNoCase(formula.name, name.substr(1)) == 0) object = &formula;
    }
  }
  return object ? CSErrorCode::kOk : CSErrorCode::kGeneralFailure;
}

// Ignores case, and the first alert added wins.
FLHostAlert* FormulaHost::FindAlert(TextView name) {
  for (TestAlert& alert : alerts_) {
    if (CompareTextNoCase(alert.name, name) == 0) return &alert;
  }
  return nullptr;
}

// Leaves the object untouched when the code is unknown, unlike FindObject.
CSErrorCode FormulaHost::GetSpecialField(FLSpecialFieldCode code, FLHostObject*& object) {
  const auto found = special_fields_.find(code);
  if (found == special_fields_.end()) return CSErrorCode::kNotSupported;
  object = found->second;
  return CSErrorCode::kOk;
}

TestObject& FormulaHost::AddObject(TestObject::Kind kind, DbValueType type, FLValue value) {
  TestObject& object = objects_.emplace_back();
  object.kind = kind;
  object.type = type;
  object.size = type == DB_TYPE_STRING ? kTextFieldSize : sizeof(double);
  object.current->value = std::move(value);
  return object;
}

// Usage, type and size are set before Compile runs. Text that does not compile throws here, while
// the alert is being added, and the message holds the text.
TestFormula* FormulaHost::AddAlertFormula(std::string_view text, FLFormulaUsage usage, DbValueType type) {
  if (text.empty()) return nullptr;
  TestFormula& formula = AddFormula({}, text);
  formula.usage = usage;
  formula.type = type;
  formula.size = kTextFieldSize;
  Require(formula.Compile(), std::string(text));
  return &formula;
}

}  // namespace dictdriver::kit
