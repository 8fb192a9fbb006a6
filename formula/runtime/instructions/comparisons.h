#pragma once

#include "formula/core/opcode.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

// Replaces the top two values by the truth of the comparison. Any other opcode is an error.
bool CompareTop(FLRuntime& runtime, FLOpcode opcode);

bool NotTop(FLRuntime& runtime);

}  // namespace dictdriver
