// Reading and writing variables. A write that fails leaves the old value.
#pragma once

#include "formula/core/variable_store.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

// Where the variable's value is, after it has been given its default if it had none. Null after an error.
const FLValue* ReadVariable(FLRuntime& runtime, const FLVariableHandle& variable);

bool PushVariable(FLRuntime& runtime, const FLVariableHandle& variable);
bool StoreVariable(FLRuntime& runtime, const FLVariableHandle& variable, const FLValue& value);

// position, value -> value
bool AssignArrayElement(FLRuntime& runtime, const FLVariableHandle& variable);

// size -> array
bool ReDimVariable(FLRuntime& runtime, const FLVariableHandle& variable);
bool ReDimPreserveVariable(FLRuntime& runtime, const FLVariableHandle& variable);

}  // namespace dictdriver
