#pragma once

#include <cstdint>
#include <vector>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// The most bytes that ToText yields for these checked arguments, whose texts have their sizes.
uint32_t EstimateToText(const std::vector<const FLParseNode*>& arguments);

}  // namespace dictdriver
