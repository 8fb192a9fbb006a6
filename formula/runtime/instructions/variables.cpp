/*
 * Resolves a variable operand to the holder of its value, then reads, stores, resizes or assigns
 * an element through that holder. Locals come straight from the runtime; the other scopes go
 * through the runtime's value store, which is asked differently for reading and for writing. A
 * failure is raised on the runtime and reported as false or null, so callers only pass it on.
 * Stored values are retagged to the variable's declared type, which later stores rely on when they
 * compare tags alone.
 */
#include "formula/runtime/instructions/variables.h"

#include "formula/runtime/instructions/conversions.h"
#include "formula/runtime/instructions/subscripts.h"

namespace dictdriver {
namespace {

using HolderQuestion = FLVariableHolder* (FLVariableValueStore::*)(const FLVariableHandle&);

// `ask` applies only outside the local scope. With no store the error is kNotSupported; a store
// that answers null counts as out of memory.
FLVariableHolder* FindHolder(FLRuntime& runtime, const FLVariableOperand& variable, HolderQuestion ask) {
  if (variable.scope == FLVariableScope::kLocal) return &runtime.local_variable(variable.slot);
  FLVariableValueStore* store = runtime.variable_values();
  FLVariableHolder* holder = store ? (store->*ask)(*variable.handle) : nullptr;
  if (!holder) runtime.RaiseError(store ? CSErrorCode::kOutOfMemory : CSErrorCode::kNotSupported);
  return holder;
}

// What the variables hold is paid for from the environment's allowance; a value that it would not hold fails
// the formula as memory that could not be had.
bool OutOfMemoryUnless(FLRuntime& runtime, bool stored) {
  return stored || runtime.RaiseError(CSErrorCode::kOutOfMemory);
}

// A Number and a Currency of one shape go into each other's place.
bool Fits(FLValueType source, FLValueType target) {
  return source == target ||
         (IsNumberFamily(source) && IsNumberFamily(target) && IsArrayType(source) == IsArrayType(target) &&
          IsRangeType(source) == IsRangeType(target));
}

// Without this a Currency stored in a Number variable would keep its Currency tag, and the next
// Number would miss the in-place path of StoreVariable.
void Conform(FLValue& stored, FLValueType source, FLValueType target) {
  if (source != target) RetagNumbers(stored, TagOfType(GetScalarType(target)));
}

// Replaces the size on top of the stack by `array`, cut or filled to that size.
bool Resize(FLRuntime& runtime, const FLVariableOperand& variable, FLValue array) {
  const std::optional<int32_t> size = runtime.GetIntegerArg(0);
  if (!size || *size < 1 || static_cast<size_t>(*size) > kMaxFormulaArrayLength) {
    return runtime.RaiseError(FLRuntimeError::kInvalidArraySize);
  }
  if (array.tag() != FLValueTag::kArray) return runtime.RaiseTypeError();
  // With size 3, five elements are cut to the first three; with size 8, three defaults are added.
  array.elements().resize(*size, FLValue::DefaultOf(GetArrayElementType(variable.type)));
  // The size has been read by now, so its slot can take the array, which stays there as the
  // instruction's result.
  runtime.At(0).Take(array);
  return StoreVariable(runtime, variable, runtime.At(0));
}

}  // namespace

const FLValue* ReadVariable(FLRuntime& runtime, const FLVariableOperand& variable) {
  FLVariableHolder* holder = FindHolder(runtime, variable, &FLVariableValueStore::GetVariable);
  if (!holder) return nullptr;
  if (!holder->GetData() && !OutOfMemoryUnless(runtime, holder->SetData(FLValue::DefaultOf(variable.type)))) {
    return nullptr;
  }
  const FLValue* value = holder->GetData();
  // Still nothing after the default was stored; raising here keeps a null result tied to an error.
  if (!value) runtime.RaiseTypeError();
  return value;
}

bool PushVariable(FLRuntime& runtime, const FLVariableOperand& variable) {
  const FLValue* value = ReadVariable(runtime, variable);
  return value && runtime.PushCopy(*value);
}

bool StoreVariable(FLRuntime& runtime, const FLVariableOperand& variable, const FLValue& value) {
  FLVariableHolder* holder = FindHolder(runtime, variable, &FLVariableValueStore::SetVariable);
  if (!holder) return false;
  // A variable keeps its type, so a simple value like the last one fits too.
  if (FLValue* last = holder->GetData();
      last && last->tag() == value.tag() && value.tag() < FLValueTag::kRange) {
    // A string's storage can change with its length, so it goes through SetData, which may refuse
    // it; the other simple values are overwritten in place.
    if (value.tag() == FLValueTag::kString) return OutOfMemoryUnless(runtime, holder->SetData(value));
    last->Assign(value);
    return true;
  }
  // An empty array leaves the variable unset, whatever its element type, and the next ReadVariable
  // gives it the default again.
  if (value.tag() == FLValueTag::kArray && value.elements().empty()) {
    holder->Clear();
    return true;
  }
  const FLValueType source = value.type();
  const FLValueType target = variable.type;
  if (!Fits(source, target)) return runtime.RaiseTypeError();
  if (!OutOfMemoryUnless(runtime, holder->SetData(value))) return false;
  // Only the stored copy is retagged; `value` keeps its own type.
  Conform(*holder->GetData(), source, target);
  return true;
}

bool AssignArrayElement(FLRuntime& runtime, const FLVariableOperand& variable) {
  FLVariableHolder* holder = FindHolder(runtime, variable, &FLVariableValueStore::SetVariable);
  if (!holder) return false;
  FLValue* array = holder->GetData();
  // An unset variable counts as length 0, since no default is created here.
  const std::optional<size_t> index =
      ResolveArrayIndex(runtime, runtime.At(1), array ? array->elements().size() : 0);
  if (!index) return false;

  FLValue& value = runtime.At(0);
  const FLValueType source = value.type();
  const FLValueType target = GetArrayElementType(variable.type);
  if (target == FLValueType::kNone || !Fits(source, target)) return runtime.RaiseTypeError();
  FLValue& element = array->elements()[*index];
  if (!OutOfMemoryUnless(runtime, holder->SetPart(element, value))) return false;
  Conform(element, source, target);

  // The value moves down into the position's slot, so popping leaves just the value as the result.
  runtime.At(1).Take(value);
  runtime.Pop();
  return true;
}

bool ReDimVariable(FLRuntime& runtime, const FLVariableOperand& variable) {
  return Resize(runtime, variable, FLValue::DefaultOf(variable.type));
}

bool ReDimPreserveVariable(FLRuntime& runtime, const FLVariableOperand& variable) {
  const FLValue* array = ReadVariable(runtime, variable);
  // The array is passed by value, so the variable keeps its old contents until Resize stores the
  // new ones.
  return array && Resize(runtime, variable, *array);
}

}  // namespace dictdriver
