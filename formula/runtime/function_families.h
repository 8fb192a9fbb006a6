// The functions of the library, one table for each source file. The dispatch joins them.
#pragma once

#include "formula/runtime/call.h"

namespace dictdriver {

FLFunctionFamily ChoiceFunctions();
FLFunctionFamily HostFunctions();
FLFunctionFamily MathFunctions();
FLFunctionFamily RangeFunctions();
FLFunctionFamily StatisticsFunctions();

}  // namespace dictdriver
