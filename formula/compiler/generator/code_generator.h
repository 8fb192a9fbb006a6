#pragma once

#include <memory>

#include "formula/compiler/parse_node.h"
#include "formula/core/code_block.h"
#include "formula/core/syntax.h"

namespace dictdriver {

// The code of a checked tree whose variables have their handles; null for an empty tree. The tree is not
// changed. Throws a CompileFailure for an exit that has nothing to leave.
std::unique_ptr<FLCodeBlock> GenerateCode(FLSyntax syntax, NodePtr& tree);

}  // namespace dictdriver
