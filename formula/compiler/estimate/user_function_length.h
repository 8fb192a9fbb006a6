#pragma once

#include <cstdint>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// The most bytes of text that a user function yields. A function that can tell is shown what is known of its
// arguments, and asked.
uint32_t EstimateUserFunctionLength(const FLParseNode& call);

}  // namespace dictdriver
