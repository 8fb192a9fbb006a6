// A host for the formula language alone, which lends everything that a dictionary does not.
//
//   FormulaHost host;
//   host.AddField("Orders.Amount", NumberValue(12));
//   host.Run("{Orders.Amount} / 8")   // "1.5"; see Describe. A failure reads "error 29314".
//
// Names and texts are UTF-8. Whatever is added lives as long as the host.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "formula/compiler/engine_environment.h"
#include "formula/core/variable_list.h"
#include "formula/core/variable_values.h"
#include "formula/runtime/run_inputs.h"
#include "tests/kit/formula_objects.h"
#include "tests/kit/formula_values.h"

namespace dictdriver::kit {

struct Outcome {
  // Of the value, or "error" and the code.
  std::string Describe() const;

  CSErrorCode error = CSErrorCode::kOk;
  bool compiled = false;  // constant operands fail while compiling, with the error of the run
  FLValue value;          // not set for a null result
};

class FormulaHost : public FLEngineEnvironment {
 public:
  // Throws std::runtime_error when the engine does not start.
  explicit FormulaHost(const FLFormatOptions& options = {});
  ~FormulaHost() override;

  // Compile the text as a new formula and evaluate it. Global and Shared variables carry over.
  std::string Run(std::string_view text, FLSyntax syntax = FLSyntax::kNative) {
    return Evaluate(text, syntax).Describe();
  }
  Outcome Evaluate(std::string_view text, FLSyntax syntax = FLSyntax::kNative);
  // Compiles the formula first if it is not compiled.
  Outcome Evaluate(TestFormula& formula, const FLRunInputs& inputs = {});

  // Referred to as {name}. The value, of any shape, is the current one and gives the type.
  TestObject& AddField(std::string_view name, FLValue value);
  // With a null value.
  TestObject& AddField(std::string_view name, DbValueType type);
  // Not yet compiled. A formula is referred to as {name}, a custom function by its name.
  TestFormula& AddFormula(std::string_view name, std::string_view text, FLSyntax syntax = FLSyntax::kNative);
  TestFormula& AddCustomFunction(std::string_view name, std::string_view text,
                                 FLSyntax syntax = FLSyntax::kNative);
  // Its formulas are compiled at once; an empty text means none.
  TestAlert& AddAlert(std::string_view name, std::string_view default_message, std::string_view condition,
                      std::string_view message = {});
  TestObject& AddSpecialField(FLSpecialFieldCode code, FLValue value);
  // Inside the groups added before.
  TestGroup& AddGroup(FLHostObject& field, uint32_t condition = 0);

  // The report has one record: a count is 1, a percentage 100, and every other summary is the field's value.
  std::vector<FLSummaryRequest> summary_requests;
  std::map<CString, uint32_t> group_conditions;  // for fields of any type
  std::map<CString, FLValue> grid_values;
  // Saturday and Sunday are the days off, if there is a calendar at all.
  bool has_business_calendar = false;
  bool case_sensitive = true;           // of runs
  bool folding_case_sensitive = false;  // of the constant folder
  bool objects_are_constant = false;    // those of the two foldable kinds
  bool objects_are_usable = true;
  bool objects_are_evaluable = true;
  bool in_repeated_group_header = false;
  bool on_first_record = false;
  bool on_last_record = false;
  bool lends_readers = true;  // of the current values of objects, to formulas compiled after it is set
  std::optional<uint16_t> drill_down_level;

  FLVariableValueStore* GetVariableValueStore() override { return &variable_values_; }
  bool ForEachObject(const FormulaVisitor& visit) override;
  CSErrorCode FindObject(TextView name, FLHostObject*& object) override;
  FLHostAlert* FindAlert(TextView name) override;
  CSErrorCode GetSpecialField(FLSpecialFieldCode code, FLHostObject*& object) override;

  CSErrorCode GetSummaryObject(const FLSummaryRequest& request, FLHostObject*& object) override;
  CSErrorCode GetGroupNameObject(FLHostGroup* group, FLHostObject*& object) override;
  FLHostGroup* GetDefaultGroup() override { return &groups_.front(); }
  FLHostGroup* GetGroup(const GroupConditionDescriptor& descriptor) override;
  CSErrorCode GetGroupLevel(FLHostGroup* group, int32_t& level) override;
  std::optional<uint32_t> LookUpDateCondition(TextView name) override;
  std::optional<uint32_t> LookUpTimeCondition(TextView name) override { return LookUpDateCondition(name); }
  std::optional<uint32_t> LookUpDateTimeCondition(TextView name) override {
    return LookUpDateCondition(name);
  }
  std::optional<uint32_t> LookUpBooleanCondition(TextView name) override { return LookUpDateCondition(name); }

  bool CanUseObject(FLHostObject&, FLHostFormula&) override { return objects_are_usable; }
  bool CanEvaluateObject(FLHostObject&, FLHostFormula&) override { return objects_are_evaluable; }
  bool IsCaseSensitive() override { return folding_case_sensitive; }
  bool IsConstantObject(bool) override { return objects_are_constant; }
  bool IsConstantObject2(bool) override { return objects_are_constant; }

  CSErrorCode GetPreviousValue(FLHostObject& object, RefPtr<FLHostValue>& value) override;
  CSErrorCode GetCurrentValue(FLHostObject& object, RefPtr<FLHostValue>& value) override;
  CSErrorCode GetNextValue(FLHostObject& object, RefPtr<FLHostValue>& value) override;
  CSErrorCode GetPreviousValues(FLHostObject& object, FLHostValueList& list) override;
  CSErrorCode GetCurrentValues(FLHostObject& object, FLHostValueList& list) override;
  CSErrorCode GetNextValues(FLHostObject& object, FLHostValueList& list) override;
  CSErrorCode GetCurrentData(FLHostObject& object, FLHostData& data, RefPtr<FLHostValue>& holder) override;
  FLCurrentDataReader GetCurrentDataReader(FLHostObject& object) override;

  bool InRepeatedGroupHeader() override { return in_repeated_group_header; }
  bool OnFirstRecord() override { return on_first_record; }
  bool OnLastRecord() override { return on_last_record; }
  CSErrorCode GetDrillDownGroupLevel(uint16_t& level) override;
  std::optional<DbValueType> GetGridValueType(FLHostGrid* grid, TextView name) override;
  RefPtr<FLHostValue> GetGridValue(FLHostGrid* grid, TextView name) override;

  bool HasBusinessCalendar() override { return has_business_calendar; }
  CSErrorCode GetBusinessDaysAfter(int32_t day, int32_t count, std::vector<int32_t>& days) override;
  CSErrorCode IsBusinessDay(int32_t day, bool& is_business_day) override;
  CSErrorCode BindDefaultAttribute(FLHostFormula& formula, TextView default_message,
                                   RefPtr<FLHostValue>& value) override;

 private:
  TestObject& AddObject(TestObject::Kind kind, DbValueType type, FLValue value);
  TestObject& AddObjectLike(TestObject::Kind kind, FLHostObject& subject);
  CSErrorCode EvaluateReference(TestFormula& formula, RefPtr<FLHostValue>& value);
  TestFormula* AddAlertFormula(std::string_view text, FLFormulaUsage usage, DbValueType type);

  // Each outlives what is declared after it.
  FormulaVariableList variable_list_;
  FormulaVariableValues variable_values_;
  std::deque<TestObject> objects_;
  std::deque<TestAlert> alerts_;
  std::deque<TestGroup> groups_{1};
  std::deque<TestFormula> formulas_;
  std::map<CString, FLHostObject*, std::less<>> names_;
  std::map<FLSpecialFieldCode, FLHostObject*> special_fields_;
  TestObject default_message_;
};

}  // namespace dictdriver::kit
