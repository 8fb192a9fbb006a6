// Reading and writing variables. A write that fails leaves the old value.
#pragma once

#include "formula/core/code_block.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

// Where the variable's value is, after it has been given its default if it had none. Null after an error.
const FLValue* ReadVariable(FLRuntime& runtime, const FLVariableOperand& variable);

bool PushVariable(FLRuntime& runtime, const FLVariableOperand& variable);
bool StoreVariable(FLRuntime& runtime, const FLVariableOperand& variable, const FLValue& value);

// position, value -> value
bool AssignArrayElement(FLRuntime& runtime, const FLVariableOperand& variable);

// size -> array
bool ReDimVariable(FLRuntime& runtime, const FLVariableOperand& variable);
bool ReDimPreserveVariable(FLRuntime& runtime, const FLVariableOperand& variable);

}  // namespace dictdriver
