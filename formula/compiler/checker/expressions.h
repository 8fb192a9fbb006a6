// The checks of the expressions that are neither operators nor calls. Their children are checked already.
#pragma once

#include "formula/compiler/parse_node.h"

namespace dictdriver {

void CheckArrayLiteral(FLParseNode& node);
void CheckSubscript(FLParseNode& node);
void CheckIf(FLParseNode& node);
// Brings both branches to one type. A missing else part becomes that type's default value.
void CheckBranches(FLParseNode& node);

}  // namespace dictdriver
