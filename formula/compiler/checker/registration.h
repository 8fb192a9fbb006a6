#pragma once

#include "formula/compiler/compilation.h"
#include "formula/compiler/parse_node.h"

namespace dictdriver {

// Notes the objects, alerts and variables of a checked tree in the compilation's uses, and gives each
// variable its handle. Throws a CompileFailure for one that the formula's evaluation time or usage rules out.
//
// It is a pass of its own because a formula may declare its evaluation time after such a use.
void CheckPass(FLCompilation& compilation, NodePtr& tree);

}  // namespace dictdriver
