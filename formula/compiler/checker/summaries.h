// Summaries and groups, which the host works out and lends to the formula as objects.
#pragma once

#include "formula/compiler/checker/call_site.h"
#include "formula/compiler/compilation.h"

namespace dictdriver {

// For a call that has met its signature. A statistic of an array or a range stays a call; anything else
// becomes a reference to the host's summary.
void CheckSummaryCall(FLCompilation& compilation, const CallSite& call);

// Each replaces the call by an unchecked reference to the host's object.
void ResolveSummaryCall(FLHostEnvironment& environment, const CallSite& call);
void ResolveGroupName(FLHostEnvironment& environment, const CallSite& call);

}  // namespace dictdriver
