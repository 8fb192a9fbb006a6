#pragma once

#include "formula/compiler/compilation.h"
#include "formula/compiler/parse_node.h"

namespace dictdriver {

// Types a statement whose children are checked.
void CheckStatement(FLCompilation& compilation, FLParseNode& node);

// Fails at `node` for an array or a range, which a host cannot be handed.
void RefuseCompoundResult(FLValueType type, const FLParseNode& node);

}  // namespace dictdriver
