// The values that the host lends. A null one ends the run early.
#pragma once

#include "formula/core/code_block.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

enum class FLRecord { kPrevious, kCurrent, kNext };

bool PushObjectValue(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record);
bool PushObjectIsNull(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record);

// No holder stands for a null value.
bool PushHostObjectValue(FLRuntime& runtime, DbValueType type, const FLHostValue* holder);

}  // namespace dictdriver
