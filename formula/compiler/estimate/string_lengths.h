#pragma once

#include <cstdint>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// The most bytes that the text result of a folded tree can take. Every text node gets its `max_size` on the
// way. Throws a CompileFailure for a node that has no rule.
//
// Hosts size their columns by this figure and longer results are cut, so the rules are part of the language,
// however generous some are.
uint32_t EstimateStringLengths(const FLHostFormula& formula, NodePtr& tree);

}  // namespace dictdriver
