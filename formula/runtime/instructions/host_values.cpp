/*
 * Fetches field values from the host and pushes them as formula values. PushObjectValue tries the
 * lent reader first and otherwise asks the environment, by record and by whether the object is a
 * list. Single values end in PushHostValue, which also handles null; lists are pushed item by item
 * and then gathered into an array. Error codes from the host pass through Succeeded, which raises
 * them on the runtime, so callers just stop at false.
 */
#include "formula/runtime/instructions/host_values.h"

#include "formula/core/host_data.h"
#include "formula/core/host_environment.h"
#include "formula/runtime/instructions/collections.h"

namespace dictdriver {
namespace {

bool Succeeded(FLRuntime& runtime, CSErrorCode code) { return !Failed(code) || runtime.RaiseError(code); }

CSErrorCode Ask(FLHostEnvironment& host, FLHostObject& object, FLRecord record, RefPtr<FLHostValue>& holder) {
  if (record == FLRecord::kCurrent) return host.GetCurrentValue(object, holder);
  return record == FLRecord::kPrevious ? host.GetPreviousValue(object, holder)
                                       : host.GetNextValue(object, holder);
}

CSErrorCode Ask(FLHostEnvironment& host, FLHostObject& object, FLRecord record, FLHostValueList& list) {
  if (record == FLRecord::kCurrent) return host.GetCurrentValues(object, list);
  return record == FLRecord::kPrevious ? host.GetPreviousValues(object, list)
                                       : host.GetNextValues(object, list);
}

bool PushHostValue(FLRuntime& runtime, DbValueType type, const FLHostData& data) {
  // The commonest kind of field needs no conversion.
  if (const double* scaled = std::get_if<double>(&data); scaled && type == DB_TYPE_NUMBER) [[likely]] {
    // A double of this type arrives scaled already and is pushed unchanged, whereas the whole
    // numbers below still have to be scaled.
    return runtime.PushNumber(*scaled);
  }
  if (const int64_t* whole = std::get_if<int64_t>(&data); whole && IsWholeNumberType(type)) {
    return runtime.PushNumber(ScaleToNumber(static_cast<double>(*whole)));
  }
  // The two branches above have found a number, so null needs no test before this point.
  if (IsNull(data)) return runtime.ExitEarly();
  FLValue* slot = runtime.PushSlot();
  // The slot is pushed first and filled in place; data that does not suit the type raises a type
  // error.
  return slot && (AssignHostData(*slot, type, data) || runtime.RaiseTypeError());
}

bool PushHostRange(FLRuntime& runtime, DbValueType type, const FLHostValueList& list, size_t index) {
  // The list may have fewer flags than ranges. A range without flags counts as having both bounds,
  // included.
  const FLRangeFlags flags = index < list.flags.size() ? list.flags[index] : FLRangeFlags();
  // Bounds lie in pairs: range 1 has its lower bound at index 2 and its upper at 3. The lower one
  // is pushed first because MakeRangeFromOperands pops the upper one first, and the flags that
  // decide what is pushed must be the same that it gets.
  return (!flags.HasLower() || PushHostObjectValue(runtime, type, list.values[2 * index].get())) &&
         (!flags.HasUpper() || PushHostObjectValue(runtime, type, list.values[2 * index + 1].get())) &&
         MakeRangeFromOperands(runtime, flags);
}

[[gnu::noinline]] bool PushHostValues(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record) {
  FLHostValueList list;
  if (!Succeeded(runtime, Ask(runtime.environment(), *operand.object, record, list))) return false;
  // An empty list ends the run as a null value does.
  if (list.values.empty()) return runtime.ExitEarly();

  const bool of_ranges = operand.object->IsRangeValue();
  const bool is_array = operand.object->IsMultiValue();
  const size_t count = of_ranges ? list.values.size() / 2 : list.values.size();
  // A lone value where a pair is due gives 1 / 2 = 0 ranges and is a type error, as are several
  // values for an object that holds one.
  if (count == 0 || (count > 1 && !is_array)) return runtime.RaiseTypeError();
  for (size_t index = 0; index < count; ++index) {
    const bool pushed = of_ranges ? PushHostRange(runtime, operand.type, list, index)
                                  : PushHostObjectValue(runtime, operand.type, list.values[index].get());
    if (!pushed) return false;
  }
  // The count is at least 1, so the top is the element pushed last. Its tags give the shape of the
  // array; a single value is already the result.
  const FLValue& last = runtime.At(0);
  return !is_array ||
         runtime.BuildArray(last.tag(), of_ranges ? last.element_tag() : FLValueTag::kNone, count);
}

// For a list, being null means having no values. The answer is pushed as a Boolean, so the run
// goes on.
bool PushListIsEmpty(FLRuntime& runtime, FLHostObject& object, FLRecord record) {
  FLHostValueList list;
  return Succeeded(runtime, Ask(runtime.environment(), object, record, list)) &&
         runtime.PushBoolean(list.values.empty());
}

bool AskObjectValue(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record) {
  if (operand.is_list) return PushHostValues(runtime, operand, record);
  RefPtr<FLHostValue> holder;
  if (record == FLRecord::kCurrent) {
    FLHostData data;
    // One call fills both data and holder, and both live until the value has been pushed.
    return Succeeded(runtime, runtime.environment().GetCurrentData(*operand.object, data, holder)) &&
           PushHostValue(runtime, operand.type, data);
  }
  return Succeeded(runtime, Ask(runtime.environment(), *operand.object, record, holder)) &&
         PushHostObjectValue(runtime, operand.type, holder.get());
}

}  // namespace

// The code is checked before the data, which is not looked at after a failure.
bool PushReadValue(FLRuntime& runtime, DbValueType type, const FLHostData& data, CSErrorCode code) {
  return Succeeded(runtime, code) && PushHostValue(runtime, type, data);
}

bool PushObjectValue(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record) {
  FLHostEnvironment& host = runtime.environment();
  // The reader is used just for the current record, and just while the environment has the serial
  // of the host that lent it. Under another host the stored function would not belong to it, so
  // the slower path is taken.
  if (record == FLRecord::kCurrent && operand.read_current && operand.reader_host == host.serial()) {
    FLHostData data;
    const CSErrorCode code = operand.read_current(host, *operand.object, data);
    return PushReadValue(runtime, operand.type, data, code);
  }
  return AskObjectValue(runtime, operand, record);
}

bool PushObjectIsNull(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record) {
  if (operand.is_list) return PushListIsEmpty(runtime, *operand.object, record);
  RefPtr<FLHostValue> holder;
  FLHostData data;
  // Without a holder, data stays as constructed and counts as null. Here null gives True instead
  // of ending the run.
  return Succeeded(runtime, Ask(runtime.environment(), *operand.object, record, holder)) &&
         (!holder || Succeeded(runtime, holder->GetValue(data))) && runtime.PushBoolean(IsNull(data));
}

bool PushHostObjectValue(FLRuntime& runtime, DbValueType type, const FLHostValue* holder) {
  FLHostData data;
  return (!holder || Succeeded(runtime, holder->GetValue(data))) && PushHostValue(runtime, type, data);
}

}  // namespace dictdriver
