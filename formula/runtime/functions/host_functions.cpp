// Functions whose value comes from the host. When it has none to give, the formula's result is null.
#include "formula/core/host_environment.h"
#include "formula/runtime/function_families.h"
#include "formula/runtime/instructions/host_values.h"

namespace dictdriver {
namespace {

// Objects that are absent have no type, which spares the callers a null check of their own.
DbValueType TypeOf(const FLHostObject* object) { return object ? object->GetValueType() : DB_TYPE_NONE; }

// One body serves the yes-or-no questions to the environment. The member function is a template
// argument, so each instance is a plain function that fits the table below.
template <bool (FLHostEnvironment::*Question)()>
bool RecordState(FLCall& call) {
  return call.ReturnBoolean((call.environment().*Question)());
}

bool DrillDownGroupLevel(FLCall& call) {
  uint16_t level = 0;
  const CSErrorCode code = call.environment().GetDrillDownGroupLevel(level);
  // A failure raises the host's own code, and the level is used only after success.
  return Failed(code) ? call.RaiseError(code) : call.ReturnPlain(level);
}

bool DefaultAttribute(FLCall& call) {
  const FLHostValue* attribute = call.runtime().inputs().default_attribute;
  const DbValueType type = attribute ? TypeOf(attribute->GetHostObject()) : DB_TYPE_NONE;
  // Only numbers, booleans and strings keep their type. An attribute of another type, or one that
  // is missing, is pushed as DB_TYPE_NONE.
  const bool is_attribute_type = type == DB_TYPE_NUMBER || type == DB_TYPE_BOOLEAN || type == DB_TYPE_STRING;
  return PushHostObjectValue(call.Finish(), is_attribute_type ? type : DB_TYPE_NONE, attribute);
}

bool CurrentFieldValue(FLCall& call) {
  const FLRunInputs inputs = call.runtime().inputs();
  // Without a current field there is nothing to evaluate further, so the whole formula ends here,
  // not just this call.
  if (!inputs.current_field_value) return call.runtime().ExitEarly();

  const DictionaryFormulaInterface* formula = AsDictionaryFormula(call.runtime().formula());
  // A formula that is not a dictionary formula has no field object, and the value then comes
  // straight from the run's inputs.
  const FLHostObject* field = formula ? formula->GetCurrentFieldObject() : nullptr;
  // For the name of a grid group, the value is looked up in the grid under the field's name, while
  // its type is that of the object the grid is grouped by.
  if (field && field->IsGridGroupName()) {
    // The reference is held in a local, so the value lives until it has been pushed.
    const RefPtr<FLHostValue> value = call.environment().GetGridValue(inputs.grid, field->GetName());
    return PushHostObjectValue(call.Finish(), TypeOf(field->GetGroupedObject()), value.get());
  }
  return PushHostObjectValue(call.Finish(), TypeOf(inputs.current_field_value->GetHostObject()),
                             inputs.current_field_value);
}

bool GridRowColumnValue(FLCall& call) {
  // The argument is checked before the grid, so a wrong type is an error even in a run without a
  // grid.
  if (call[0].tag() != FLValueTag::kString) return call.RaiseTypeError();
  FLHostGrid* grid = call.runtime().inputs().grid;
  if (!grid) return call.runtime().ExitEarly();

  const TextView name = call[0].text();
  const DictionaryFormulaInterface* formula = AsDictionaryFormula(call.runtime().formula());
  // Both lookups need the name, which is the argument's own text, and so they come before
  // call.Finish().
  const RefPtr<FLHostValue> value = call.environment().GetGridValue(grid, name);
  const std::optional<DbValueType> type =
      call.environment().GetGridValueType(formula ? formula->GetGridObject() : nullptr, name);
  // A column for which the environment knows no type ends the formula early, even if a value was
  // found.
  return type ? PushHostObjectValue(call.Finish(), *type, value.get()) : call.runtime().ExitEarly();
}

bool CustomFunction(FLCall& call) {
  // The function comes from the call site, not from an argument. If it is no formula, the call
  // raises a type error; otherwise the runtime receives the argument count along with it.
  FLHostFormula* function = AsFormula(call.site().custom_function);
  return function ? call.runtime().CallCustomFunction(call.count(), *function) : call.RaiseTypeError();
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kInRepeatedGroupHeader, RecordState<&FLHostEnvironment::InRepeatedGroupHeader>},
    {FLFunctionId::kOnFirstRecord, RecordState<&FLHostEnvironment::OnFirstRecord>},
    {FLFunctionId::kOnLastRecord, RecordState<&FLHostEnvironment::OnLastRecord>},
    {FLFunctionId::kDrillDownGroupLevel, DrillDownGroupLevel},
    {FLFunctionId::kDefaultAttribute, DefaultAttribute},
    {FLFunctionId::kCurrentFieldValue, CurrentFieldValue},
    {FLFunctionId::kGridRowColumnValue, GridRowColumnValue},
    {FLFunctionId::kCustomFunction, CustomFunction},
};

}  // namespace

FLFunctionFamily HostFunctions() { return kFunctions; }

}  // namespace dictdriver
