// A formula's call of a function in a user function library.

#include <span>
#include <utility>

#include "formula/core/host_environment.h"
#include "formula/runtime/function_families.h"
#include "formula/runtime/instructions/collections.h"
#include "formula/runtime/user_functions/manager.h"
#include "formula/runtime/user_functions/type_codes.h"
#include "formula/runtime/user_functions/value_blocks.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

// False when an argument does not suit its parameter.
bool MarshalArguments(std::span<const FLValue> values, const UFFunctionInfo& info, UFCallRecord& record,
                      UFCallMemory& memory) {
  const std::span<UFArgumentRecord> arguments = memory.Allocate<UFArgumentRecord>(values.size());
  // Going backwards lets each record point to the one after it: of three arguments, 2 is linked
  // first, then 1 and 0, and record.arguments ends at argument 0.
  for (size_t i = values.size(); i-- > 0;) {
    const FLValue& value = values[i];
    const UFArgumentType type = UFTypeAsSent(value.type(), info.parameter_types[i]);
    const size_t count = value.tag() == FLValueTag::kArray ? value.elements().size() : 0;
    // Checked before the count is narrowed to 16 bits and before any element is converted.
    if (type == UF_ARG_NONE || count > UF_MAX_ELEMENTS) return false;
    arguments[i] = {.size = sizeof(UFArgumentRecord),
                    .next = record.arguments,
                    .element_count = static_cast<uint16_t>(count),
                    .type = type,
                    .value = ToUFValue(value, memory),
                    .range_flags = ToUFRangeFlags(value, memory)};
    record.arguments = &arguments[i];
  }
  return true;
}

struct RoomSize {
  size_t items = 1;  // simple values or ranges
  size_t text_size = UF_TEXT_SIZE;
};

// Runs after MarshalArguments, because the function is shown the arguments when asked for a size.
// Without a usable answer the room is the largest allowed.
RoomSize MeasureArrayResult(const UFFunctionInfo& info, const UFCallRecord& record) {
  UFMemCalcRecord asked{.size = sizeof(UFMemCalcRecord),
                        .phase = UF_PHASE_RUNNING,
                        .max_elements = UF_MAX_ELEMENTS,
                        .max_text_size = UF_TEXT_SIZE,
                        .arguments = record.arguments};
  // A text size of 0 would leave no byte for the terminator, and Load would refuse every text. An
  // element count of 0 is accepted.
  const bool answered = info.calculates_memory && UFCallMemCalc(record.function_index, asked) &&
                        asked.max_elements <= UF_MAX_ELEMENTS && asked.max_text_size > 0;
  return answered ? RoomSize{asked.max_elements, asked.max_text_size}
                  : RoomSize{UF_MAX_ELEMENTS, UF_TEXT_SIZE};
}

// The place that a call record offers for the result.
class ResultRoom {
 public:
  // An array's slots come from `memory` and the record points to them; a single value or range is
  // written straight into record.result. The record must therefore stay where it is until Push.
  ResultRoom(FLValueType type, RoomSize size, UFCallRecord& record, UFCallMemory& memory)
      : type_(type),
        tag_(TagOfType(GetScalarType(type))),
        size_(size),
        record_(record),
        block_(IsArrayType(type) ? UFValueBlock(memory, slot_count(), tag_)
                                 : UFValueBlock(record.result, tag_)) {
    if (tag_ == FLValueTag::kString) block_.GiveTextBuffers(slot_count(), size.text_size, memory);
    if (tag_ == FLValueTag::kDateTime && IsArrayType(type)) block_.MakeDateTimesNull(slot_count());
    if (IsRangeType(type)) {
      range_flags_ = memory.Allocate<uint8_t>(size.items);
      record.range_flags = range_flags_.data();
    }
    if (IsArrayType(type)) {
      record.result.elements = block_.address();
      record.element_count = static_cast<uint16_t>(size.items);
    }
  }

  bool Push(FLRuntime& runtime) const {
    return IsArrayType(type_) ? PushArray(runtime) : PushItem(runtime, 0);
  }

 private:
  // A range takes two slots: item 3 is read from slots 6 and 7, and its flags from byte 3.
  size_t slot_count() const { return IsRangeType(type_) ? 2 * size_.items : size_.items; }

  bool Load(FLRuntime& runtime, size_t slot, FLValue& value) const {
    return block_.Load(slot, size_.text_size, value) || runtime.RaiseError(FLRuntimeError::kStringTooLong);
  }

  bool PushItem(FLRuntime& runtime, size_t item) const {
    FLValue lower;
    if (!IsRangeType(type_)) return Load(runtime, item, lower) && runtime.Push(std::move(lower));
    FLValue upper;
    return Load(runtime, 2 * item, lower) && Load(runtime, 2 * item + 1, upper) &&
           MakeRange(runtime, lower, upper, {MapUFRangeFlagsToFL(range_flags_[item])});
  }

  // element_count held the room's size before the call and is read again here: in a room for 100,
  // a count of 3 gives three elements and 101 is an error.
  bool PushArray(FLRuntime& runtime) const {
    if (record_.element_count > size_.items) return runtime.RaiseError(FLRuntimeError::kInvalidArraySize);
    FLValue array = FLValue::DefaultOf(type_);
    array.elements().resize(record_.element_count);
    for (size_t i = 0; i < record_.element_count; ++i) {
      if (!PushItem(runtime, i)) return false;
      // Each item leaves the runtime's stack before the next is pushed, so the stack does not grow
      // with the array.
      array.elements()[i].Take(runtime.At(0));
      runtime.Pop();
    }
    return runtime.Push(std::move(array));
  }

  // The order of these members matters: slot_count() reads type_ and size_ while block_ is being
  // initialised.
  FLValueType type_;
  FLValueTag tag_;
  RoomSize size_;
  const UFCallRecord& record_;
  UFValueBlock block_;
  std::span<uint8_t> range_flags_;
};

// Out of memory is set as an error and passed on through the runtime; other statuses are raised by
// the call, and only UF_FAILED has an error text fetched for it.
bool UFStatusToFormulaError(FLCall& call, const UFCallRecord& record, UFCallStatus status) {
  const CSErrorCode code = UFStatusToErrorCode(status);
  if (status == UF_OUT_OF_MEMORY) return call.runtime().PassOnError(SetError(code));
  return call.RaiseError(code, status == UF_FAILED ? UFGetErrorText(record, status) : CString());
}

bool CallUserFunction(FLCall& call) {
  const uint16_t index = call.site().user_function_index;
  const UFFunctionInfo* info = UFGetFunctionInfo(index);
  // MarshalArguments indexes parameter_types by argument, so the counts have to match before it
  // runs.
  if (!info || call.count() > UF_MAX_PARAMETERS || call.count() != info->parameter_count)
    return call.RaiseTypeError();
  const FLValueType type = MapUFTypeToValueType(info->result_type);

  // Declared before the record and the room, so it outlives both: arguments, text buffers and
  // array results stay in it until Push has read them.
  UFCallMemory memory;
  UFCallRecord record{.size = sizeof(UFCallRecord),
                      .function_index = index,
                      .record_context = call.environment().GetRecordContext()};
  if (type == FLValueType::kNone || !MarshalArguments(call.arguments(), *info, record, memory)) {
    return call.RaiseTypeError();
  }
  const ResultRoom room(type, IsArrayType(type) ? MeasureArrayResult(*info, record) : RoomSize{}, record,
                        memory);

  const UFCallStatus status = UFCallEntry(index, record);
  return status == UF_OK ? room.Push(call.Finish()) : UFStatusToFormulaError(call, record, status);
}

constexpr FLFunction kFunctions[] = {{FLFunctionId::kUserFunction, CallUserFunction}};

}  // namespace

FLFunctionFamily UserFunctions() { return kFunctions; }

}  // namespace dictdriver
