// The type checker. It gives every node its type, makes conversions explicit, and resolves the calls that
// need no code. It works in place, evaluates nothing, and throws a CompileFailure at the first error.
#pragma once

#include "formula/compiler/compilation.h"
#include "formula/compiler/parse_node.h"

namespace dictdriver {

// Checks a whole formula, whose tree may be empty, and that its type is one that it may yield.
void DetermineResultType(FLCompilation& compilation, NodePtr& tree);

}  // namespace dictdriver
