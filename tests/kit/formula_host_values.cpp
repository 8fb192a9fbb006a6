// The values that FormulaHost gives to a run: of fields, summaries, groups, grids and the calendar.
#include "formula/runtime/runtime_front.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::kit {
namespace {

using Record = RefPtr<TestValue> TestObject::*;

constexpr int kSunday = 1;
constexpr int kSaturday = 7;

bool IsWeekday(DayNumber day) { return DayOfWeek(day) != kSunday && DayOfWeek(day) != kSaturday; }

// Formulas have no previous or next value.
CSErrorCode Lend(FLHostObject& object, Record record, RefPtr<FLHostValue>& value) {
  if (object.IsFormula()) return CSErrorCode::kNotSupported;
  value = static_cast<TestObject&>(object).*record;
  return CSErrorCode::kOk;
}

void Flatten(const FLValue& value, FLHostValueList& list) {
  if (value.tag() == FLValueTag::kRange) list.flags.push_back(value.flags());
  if (value.tag() >= FLValueTag::kRange) {
    for (const FLValue& part : value.elements()) Flatten(part, list);
  } else if (value.tag() != FLValueTag::kNone) {
    list.values.emplace_back(MakeRef<TestValue>(value));
  }
}

// Of any object but a formula.
CSErrorCode ReadCurrentData(FLHostEnvironment&, FLHostObject& object, FLHostData& data) {
  const TestValue* current = static_cast<TestObject&>(object).current.get();
  return current ? current->GetValue(data) : CSErrorCode::kOk;
}

CSErrorCode Lend(FLHostObject& object, Record record, FLHostValueList& list) {
  const TestValue& held = *(static_cast<TestObject&>(object).*record);
  Flatten(held.value, list);
  return held.error;
}

}  // namespace

CSErrorCode FormulaHost::GetPreviousValue(FLHostObject& object, RefPtr<FLHostValue>& value) {
  return Lend(object, &TestObject::previous, value);
}

CSErrorCode FormulaHost::GetCurrentValue(FLHostObject& object, RefPtr<FLHostValue>& value) {
  if (object.IsFormula()) return EvaluateReference(static_cast<TestFormula&>(object), value);
  value = static_cast<TestObject&>(object).current;
  return CSErrorCode::kOk;
}

// A field's value lives in the field, so it is read without a reference.
CSErrorCode FormulaHost::GetCurrentData(FLHostObject& object, FLHostData& data, RefPtr<FLHostValue>& holder) {
  if (object.IsFormula()) return FLEngineEnvironment::GetCurrentData(object, data, holder);
  return ReadCurrentData(*this, object, data);
}

FLCurrentDataReader FormulaHost::GetCurrentDataReader(FLHostObject& object) {
  return lends_readers && !object.IsFormula() ? &ReadCurrentData : nullptr;
}

CSErrorCode FormulaHost::EvaluateReference(TestFormula& formula, RefPtr<FLHostValue>& value) {
  const CSErrorCode error = GetRuntimeFront()->Evaluate(formula, case_sensitive);
  value = MakeRef<TestValue>(formula.result, &formula);
  return error;
}

CSErrorCode FormulaHost::GetNextValue(FLHostObject& object, RefPtr<FLHostValue>& value) {
  return Lend(object, &TestObject::next, value);
}

CSErrorCode FormulaHost::GetPreviousValues(FLHostObject& object, FLHostValueList& list) {
  return Lend(object, &TestObject::previous, list);
}

CSErrorCode FormulaHost::GetCurrentValues(FLHostObject& object, FLHostValueList& list) {
  return Lend(object, &TestObject::current, list);
}

CSErrorCode FormulaHost::GetNextValues(FLHostObject& object, FLHostValueList& list) {
  return Lend(object, &TestObject::next, list);
}

TestObject& FormulaHost::AddObjectLike(TestObject::Kind kind, FLHostObject& subject) {
  TestObject& object = AddObject(kind, subject.GetValueType(), {});
  object.name = subject.GetName();
  object.subject = &subject;
  if (!subject.IsFormula()) object.current = static_cast<TestObject&>(subject).current;
  return object;
}

CSErrorCode FormulaHost::GetSummaryObject(const FLSummaryRequest& request, FLHostObject*& object) {
  summary_requests.push_back(request);
  TestObject& summary = AddObjectLike(TestObject::Kind::kSummary, *request.field);
  if (request.is_percentage || request.operation == FLSummaryOperation::kCount ||
      request.operation == FLSummaryOperation::kDistinctCount) {
    summary.type = DB_TYPE_NUMBER;
    summary.current = MakeRef<TestValue>(NumberValue(request.is_percentage ? 100 : 1), &summary);
  }
  object = &summary;
  return CSErrorCode::kOk;
}

CSErrorCode FormulaHost::GetGroupNameObject(FLHostGroup* group, FLHostObject*& object) {
  FLHostObject* field = static_cast<TestGroup*>(group)->descriptor.field;
  if (!field) return CSErrorCode::kNotSupported;
  TestObject& name =
      AddObject(TestObject::Kind::kGroupName, DB_TYPE_STRING, FLValue::String(field->GetName()));
  name.subject = field;
  object = &name;
  return CSErrorCode::kOk;
}

FLHostGroup* FormulaHost::GetGroup(const GroupConditionDescriptor& descriptor) {
  for (TestGroup& group : groups_) {
    if (group.descriptor.field == descriptor.field && group.descriptor.condition == descriptor.condition) {
      return &group;
    }
  }
  return nullptr;
}

CSErrorCode FormulaHost::GetGroupLevel(FLHostGroup* group, int32_t& level) {
  level = static_cast<TestGroup*>(group)->level;
  return CSErrorCode::kOk;
}

std::optional<uint32_t> FormulaHost::LookUpDateCondition(TextView name) {
  const auto found = group_conditions.find(CString(name));
  return found == group_conditions.end() ? std::nullopt : std::optional(found->second);
}

CSErrorCode FormulaHost::GetDrillDownGroupLevel(uint16_t& level) {
  if (!drill_down_level) return FLHostEnvironment::GetDrillDownGroupLevel(level);
  level = *drill_down_level;
  return CSErrorCode::kOk;
}

std::optional<DbValueType> FormulaHost::GetGridValueType(FLHostGrid*, TextView name) {
  const auto found = grid_values.find(CString(name));
  return found == grid_values.end() ? std::nullopt : ValueTypeToHostType(found->second.type());
}

RefPtr<FLHostValue> FormulaHost::GetGridValue(FLHostGrid*, TextView name) {
  const auto found = grid_values.find(CString(name));
  return found == grid_values.end() ? nullptr : MakeRef<TestValue>(found->second);
}

CSErrorCode FormulaHost::GetBusinessDaysAfter(int32_t day, int32_t count, std::vector<int32_t>& days) {
  for (days.clear(); std::ssize(days) < count;) {
    if (IsWeekday(++day)) days.push_back(day);
  }
  return CSErrorCode::kOk;
}

CSErrorCode FormulaHost::IsBusinessDay(int32_t day, bool& is_business_day) {
  is_business_day = IsWeekday(day);
  return CSErrorCode::kOk;
}

CSErrorCode FormulaHost::BindDefaultAttribute(FLHostFormula&, TextView default_message,
                                              RefPtr<FLHostValue>& value) {
  value = MakeRef<TestValue>(FLValue::String(CString(default_message)), &default_message_);
  return CSErrorCode::kOk;
}

}  // namespace dictdriver::kit
