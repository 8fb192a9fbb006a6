#pragma once

#include "formula/core/opcode.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

// Replaces the top two values by the truth of the comparison. Any other opcode is an error.
bool CompareTop(FLRuntime& runtime, FLOpcode opcode);

// Replaces the top value by the truth of the comparison with `right`. Only the comparisons whose right
// operand is a text, a range or an array have this form; any other opcode is an error.
bool CompareTopWith(FLRuntime& runtime, FLOpcode opcode, const FLValue& right);

}  // namespace dictdriver
