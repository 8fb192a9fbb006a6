#pragma once

#include "formula/compiler/checker/call_site.h"

namespace dictdriver {

// For the functions whose parameters depend on their first arguments: those that this call has to meet.
// Throws a CompileFailure when no form of the function starts like that.
ParameterList SelectOverload(const CallSite& call);

}  // namespace dictdriver
