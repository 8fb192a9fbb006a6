#pragma once

#include "formula/compiler/compilation.h"
#include "formula/compiler/parse_node.h"

namespace dictdriver {

// Before the arguments of a call: fails if this formula may not make it, and answers whether they are to be
// checked.
bool BeginFunctionCall(FLCompilation& compilation, const FLParseNode& call);

// After them. May replace the call in `slot` by a literal, a host reference or a node of a kind of its own.
void CheckFunctionCall(FLCompilation& compilation, NodePtr& slot);

}  // namespace dictdriver
