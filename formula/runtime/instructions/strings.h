// Each replaces the top two values by their joined text.
#pragma once

#include "formula/runtime/runtime.h"

namespace dictdriver {

bool ConcatenateStrings(FLRuntime& runtime);

// Spells the operands as ToText does.
bool ConcatenateAsText(FLRuntime& runtime);

}  // namespace dictdriver
