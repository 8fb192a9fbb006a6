// What FormulaHost lends. Every answer is a public member, which a test sets or inspects.
#pragma once

#include "formula/core/host_data.h"
#include "formula/core/host_environment.h"

namespace dictdriver::kit {

// Made with MakeRef. A value that is not set is null.
class TestValue final : public FLHostValue {
 public:
  explicit TestValue(FLValue held = {}, FLHostObject* describing = nullptr)
      : value(std::move(held)), object(describing) {}

  void AddRef() override { ++references_; }
  void Release() override;
  CSErrorCode GetValue(FLHostData& data) const override {
    // Copying a whole variant would be a quarter of what the benchmarks measure.
    if (!IsScaledTag(value.tag())) [[unlikely]] {
      return GetOtherValue(data);
    }
    data = value.number();
    return error;
  }
  FLHostObject* GetHostObject() const override { return object; }

  FLValue value;
  FLHostObject* object;
  CSErrorCode error = CSErrorCode::kOk;

 private:
  [[gnu::noinline]] CSErrorCode GetOtherValue(FLHostData& data) const {
    data = ToHostData(value);
    return error;
  }

  int references_ = 0;
};

// What every kind of lent object has.
template <typename Interface>
struct Lent : Interface {
  void AddRef() override { ++references; }
  void Release() override { --references; }
  CString GetName() const override { return name; }

  CString name;
  int references = 0;
};

// A field, a summary, a special field or a group name.
struct TestObject final : Lent<FLHostObject> {
  enum class Kind { kField, kSummary, kConditionalSummary, kExpression, kGroupName, kSpecialField };

  DbValueType GetValueType() const override { return type; }
  uint32_t GetValueSize() const override { return size; }
  CString GetDisplayText() const override { return name; }
  CString GetReferenceText() const override { return u'{' + name + u'}'; }

  bool IsField() const override { return kind == Kind::kField; }
  bool IsSummary() const override { return kind == Kind::kSummary; }
  bool IsConditionalSummary() const override { return kind == Kind::kConditionalSummary; }
  bool IsExpressionObject() const override { return kind == Kind::kExpression; }
  bool IsGroupNameObject() const override { return kind == Kind::kGroupName; }
  bool IsFirstFoldableKind() const override { return first_foldable; }
  bool IsSecondFoldableKind() const override { return second_foldable; }
  bool IsRecordValue() const override { return IsField() && !first_foldable && !second_foldable; }
  bool IsPrintTimeValue() const override { return print_time_value; }
  bool IsMultiValue() const override { return multi_value; }
  bool IsRangeValue() const override { return range_value; }

  FLFormulaUsage GetFormulaUsage() const override { return usage; }
  FLHostObject* GetSummarizedObject() const override { return subject; }
  std::vector<FLHostFormula*> CollectConditionFormulas() const override { return conditions; }
  FLHostFormula* GetOwnerFormula() const override { return owner; }
  bool IsGridRowGroup() const override { return grid_row_group; }
  FLHostObject* GetGroupedObject() const override { return subject; }

  Kind kind = Kind::kField;
  DbValueType type = DB_TYPE_NUMBER;
  uint32_t size = 0;
  bool first_foldable = false;
  bool second_foldable = false;
  bool print_time_value = false;
  bool multi_value = false;  // its values are arrays
  bool range_value = false;  // its values are ranges
  bool grid_row_group = false;
  FLFormulaUsage usage = FLFormulaUsage::kGeneral;
  FLHostObject* subject = nullptr;  // what is summarised or grouped
  FLHostFormula* owner = nullptr;
  std::vector<FLHostFormula*> conditions;

  RefPtr<TestValue> previous = MakeRef<TestValue>(FLValue(), this);
  RefPtr<TestValue> current = MakeRef<TestValue>(FLValue(), this);
  RefPtr<TestValue> next = MakeRef<TestValue>(FLValue(), this);
};

struct TestAlert final : Lent<FLHostAlert> {
  CString GetDefaultMessage() const override { return default_message; }
  bool IsEnabled() const override { return enabled; }
  uint32_t GetMaxMessageSize() const override { return max_message_size; }
  FLHostFormula* GetConditionFormula() const override { return condition; }
  FLHostFormula* GetMessageFormula() const override { return message; }

  CString default_message;
  bool enabled = true;
  uint32_t max_message_size = 512;
  FLHostFormula* condition = nullptr;
  FLHostFormula* message = nullptr;
};

struct TestGroup final : FLHostGroup {
  GroupConditionDescriptor descriptor;  // without a field for the whole report
  int32_t level = 0;
};

// A formula or a custom function, which keeps all that a compile reports.
struct TestFormula final : Lent<DictionaryFormulaInterface> {
  explicit TestFormula(FLHostEnvironment& host) : environment(host) {}

  DbValueType GetValueType() const override { return type; }
  void SetValueType(DbValueType value) override { type = value; }
  uint32_t GetValueSize() const override { return size; }
  void SetValueSize(uint32_t value) override { size = value; }
  bool IsCustomFunction() const override { return custom_function; }
  bool IsRecordValue() const override { return reading_time; }
  FLHostEnvironment* GetFormulaContext() const override { return &environment; }
  FLFormulaUsage GetFormulaUsage() const override { return usage; }
  void SetFormulaUsage(FLFormulaUsage value) override { usage = value; }
  CString GetFormulaText() const override { return text; }
  void SetFormulaText(TextView value) override { text = value; }
  FLSyntax GetSyntax() const override { return syntax; }

  CSErrorCode Compile() override;
  bool IsCompiled() const override { return compiled; }
  void SetCompiled(bool value) override { compiled = value; }
  void DiscardCompiled() override;
  const FLCodeBlock* GetCode() const override { return code.get(); }
  void SetCode(std::unique_ptr<FLCodeBlock> value) override;
  const FLValue* GetResultBuffer() const override;
  void SetResultBuffer(const FLValue* value) override;

  void SetReferencedObjects(std::span<FLHostObject* const> list) override {
    objects.assign(list.begin(), list.end());
  }
  uint32_t GetReferencedFieldCount() const override { return objects.size(); }
  FLHostObject* GetReferencedField(uint32_t index) const override { return objects[index]; }
  void SetUsedUserFunctions(std::span<const uint16_t> list) override {
    user_functions.assign(list.begin(), list.end());
  }
  void SetDeclarations(std::span<FLVariableHandle* const> list) override { variables.Assign(list); }
  uint32_t GetDeclarationCount() const override { return variables.variables().size(); }
  FLVariableHandle* GetDeclaredVariable(uint32_t index) const override {
    return variables.variables()[index];
  }
  const FunctionDeclaration* GetFunctionDeclaration() const override { return declaration.get(); }
  void SetFunctionDeclaration(std::unique_ptr<FunctionDeclaration> value) override {
    declaration = std::move(value);
  }
  bool UsesAlert(const FLHostAlert& alert) const override;
  void SetUsedAlerts(std::span<FLHostAlert* const> list) override { alerts.assign(list.begin(), list.end()); }
  void TakeFormulaExpertCall(std::unique_ptr<FormulaExpertCall> call) override {
    expert_call = std::move(call);
  }

  bool KeepsReferencesUnfolded() const override { return keeps_references_unfolded; }
  bool OffersContextValues() const override { return current_field || grid; }
  FLHostObject* GetCurrentFieldObject() const override { return current_field; }
  FLHostGrid* GetGridObject() const override { return grid; }

  bool GetEvaluationTimeFlag() const override { return reading_time; }
  void SetEvaluationTimeFlag(bool value) override { reading_time = value; }
  bool UsesPrintingTime() const override { return printing_time; }
  void SetPrintingTime(bool value) override { printing_time = value; }
  bool UsesSummaries() const override { return summaries; }
  void SetUsesSummaries(bool value) override { summaries = value; }
  bool UsesConditionalSummaries() const override { return conditional_summaries; }
  void SetUsesConditionalSummaries(bool value) override { conditional_summaries = value; }
  bool UsesLongTexts() const override { return long_texts; }
  void SetUsesLongTexts(bool value) override { long_texts = value; }
  bool UsesCurrentDate() const override { return current_date; }
  void SetUsesCurrentDate(bool value) override { current_date = value; }
  bool UsesTextComparison() const override { return text_comparison; }
  void SetUsesTextComparison(bool value) override { text_comparison = value; }
  bool UsesCode9Objects() const override { return running_conditions; }
  void SetUsesCode9Objects(bool value) override { running_conditions = value; }
  bool UsesPrintTimeValues() const override { return print_time_values; }
  void SetUsesPrintTimeValues(bool value) override { print_time_values = value; }
  bool GetAlertFlag() const override { return uses_alerts; }
  void SetUsesAlerts(bool value) override { uses_alerts = value; }
  void SetTrackedFlag(bool value) override { number_words = value; }
  void SetUsesFoldableObjects(bool value) override { foldable_objects = value; }
  void SetUsesPreviousNext(bool value) override { previous_next = value; }
  void SetUsesDefaultAttribute(bool value) override { default_attribute = value; }
  void SetUsesCurrentFieldValue(bool value) override { current_field_value = value; }
  void SetSharedStateFlag(bool value) override { shared_state = value; }
  void SetSharedVariableFlag(bool value) override { shared_variable = value; }

  // What the compiler is told.
  FLHostEnvironment& environment;
  CString text;
  FLSyntax syntax = FLSyntax::kNative;
  FLFormulaUsage usage = FLFormulaUsage::kGeneral;
  bool custom_function = false;
  bool keeps_references_unfolded = true;
  FLHostObject* current_field = nullptr;
  FLHostGrid* grid = nullptr;

  // What it reports.
  bool compiled = false;
  DbValueType type = DB_TYPE_NONE;
  uint32_t size = 0;
  std::unique_ptr<FLCodeBlock> code;
  std::vector<FLHostObject*> objects;
  std::vector<FLHostAlert*> alerts;
  std::vector<uint16_t> user_functions;
  FLVariableUses variables;
  std::unique_ptr<FunctionDeclaration> declaration;
  std::unique_ptr<FormulaExpertCall> expert_call;
  bool reading_time = false;
  bool printing_time = false;
  bool summaries = false;
  bool conditional_summaries = false;
  bool long_texts = false;
  bool current_date = false;
  bool text_comparison = false;
  bool running_conditions = false;
  bool print_time_values = false;
  bool uses_alerts = false;
  bool number_words = false;
  bool foldable_objects = false;
  bool previous_next = false;
  bool default_attribute = false;
  bool current_field_value = false;
  bool shared_state = false;
  bool shared_variable = false;

  FLValue result;  // not set while null
};

}  // namespace dictdriver::kit
