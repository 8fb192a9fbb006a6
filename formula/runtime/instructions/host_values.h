// The values that the host lends. A null one ends the run early.
#pragma once

#include "formula/core/code_block.h"
#include "formula/core/host_environment.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

enum class FLRecord { kPrevious, kCurrent, kNext };

// A current value comes from the reader that the host lent the code, if it did, and otherwise from the host.
bool PushObjectValue(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record);
bool PushObjectIsNull(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record);

// No holder stands for a null value.
bool PushHostObjectValue(FLRuntime& runtime, DbValueType type, const FLHostValue* holder);

// What a reader gave, with the error that it answered, as PushObjectValue pushes it.
bool PushReadValue(FLRuntime& runtime, DbValueType type, const FLHostData& data, CSErrorCode code);

}  // namespace dictdriver
