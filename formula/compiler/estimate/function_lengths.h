#pragma once

#include <cstdint>
#include <span>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// The most bytes of text that a built-in or a user function yields, given the sizes of its arguments. Throws
// a CompileFailure for a function without a rule.
uint32_t EstimateFunctionLength(const FLHostFormula& formula, const FLParseNode& call);

uint32_t LargestSize(std::span<const FLParseNode* const> values);

}  // namespace dictdriver
