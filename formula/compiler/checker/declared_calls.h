// Calls of the functions that are not built in, checked against their own declarations.
#pragma once

#include "formula/compiler/checker/call_site.h"
#include "formula/compiler/compilation.h"

namespace dictdriver {

// The arguments must have the declared types already.
void CheckUserFunctionCall(FormulaUses& uses, const CallSite& call);

// The arguments are converted to the declared types.
void CheckCustomFunctionCall(FLCompilation& compilation, const CallSite& call);

}  // namespace dictdriver
