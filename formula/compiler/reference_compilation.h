#pragma once

#include "formula/core/host_environment.h"

namespace dictdriver {

// The object that a formula consists of: one in braces, a summary, a group name or a special field. Unlike in
// a formula that is run, it may be a blob. Throws a CompileFailure for any other text.
RefPtr<FLHostObject> CompileReference(FLHostEnvironment& environment, FLHostFormula& formula);

}  // namespace dictdriver
