// Making ranges and arrays.
#pragma once

#include <optional>
#include <vector>

#include "formula/runtime/runtime.h"

namespace dictdriver {

// These two take the bounds, which are not on the stack. PushRange keeps the flags as they are. MakeRange
// opens the side of a null date or time, and ignores a bound that the flags call missing.
bool PushRange(FLRuntime& runtime, FLValue& lower, FLValue& upper, FLRangeFlags flags);
bool MakeRange(FLRuntime& runtime, FLValue& lower, FLValue& upper, FLRangeFlags flags);

// Replaces the bounds that the flags call present by their range.
bool MakeRangeFromOperands(FLRuntime& runtime, FLRangeFlags flags);

// Replaces the top `count` values by an array. Among numbers, the first decides whether they are Integers.
bool MakeArray(FLRuntime& runtime, FLValueType array_type, size_t count);
// The array that MakeArray makes of these values, or nothing where it raises an error.
std::optional<FLValue> MakeArrayValue(FLValueType array_type, std::vector<FLValue> elements);

bool ConcatenateArrays(FLRuntime& runtime);

// What a variable of that type holds before its first assignment.
bool PushDefaultValue(FLRuntime& runtime, FLValueType type);

}  // namespace dictdriver
