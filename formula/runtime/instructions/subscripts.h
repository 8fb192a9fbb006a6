// Positions count from 1, negative ones from the end, and are rounded to whole numbers.
#pragma once

#include "formula/core/code_block.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

enum class FLSubscript { kPosition, kRange };

// operand, subscript -> selection. Past its end a string gives the empty string, and an array an error.
bool SubscriptString(FLRuntime& runtime, FLSubscript kind);
bool SubscriptArray(FLRuntime& runtime, FLSubscript kind);

// subscript -> selection. Only what is selected is copied from the variable.
bool SubscriptString(FLRuntime& runtime, const FLVariableOperand& variable, FLSubscript kind);
bool SubscriptArray(FLRuntime& runtime, const FLVariableOperand& variable, FLSubscript kind);
// subscript -> selection, of an array that is no value on the stack.
bool SubscriptArray(FLRuntime& runtime, const FLValue& array, FLSubscript kind);

// The element of an array that a position selects, if it selects one: what SubscriptArray with kPosition
// selects, for a position that raises no error. Null for any other position.
const FLValue* ElementAtPosition(FLRuntime& runtime, const FLValue& array, const FLValue& position);

// The index, from 0, of the element at `position`. Nothing after an error.
std::optional<size_t> ResolveArrayIndex(FLRuntime& runtime, const FLValue& position, size_t length);

}  // namespace dictdriver
