#pragma once

#include "formula/compiler/formula_uses.h"
#include "formula/compiler/parse_node.h"

namespace dictdriver {

// Types a binary or prefix operator whose operands are checked. It may convert or exchange them, and may
// replace the node in `slot` by something simpler.
void CheckOperator(FormulaUses& uses, NodePtr& slot);

}  // namespace dictdriver
