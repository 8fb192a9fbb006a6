// The literals that own memory.
#pragma once

#include "formula/core/code_reader.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

bool PushStringLiteral(FLRuntime& runtime, FLCodeReader& code);
bool PushRangeLiteral(FLRuntime& runtime, FLCodeReader& code, FLValueTag bound_tag);

}  // namespace dictdriver
