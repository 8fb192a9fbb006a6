#pragma once

#include <memory>

#include "formula/compiler/parse_node.h"
#include "formula/core/function_declaration.h"

namespace dictdriver {

// What callers need to know of the custom function whose checked and folded tree this is. Throws a
// CompileFailure for a default value that is not constant.
std::unique_ptr<FunctionDeclaration> DeclareCustomFunction(NodePtr tree);

}  // namespace dictdriver
