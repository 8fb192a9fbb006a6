#pragma once

#include <functional>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// Replaces a constant subtree by its value.
using ConstantEvaluator = std::function<void(NodePtr&)>;

// Drops the operands, branches, cases and loops of a folded tree that a literal rules out.
void SimplifyStatements(NodePtr& tree, const ConstantEvaluator& evaluate);

}  // namespace dictdriver
