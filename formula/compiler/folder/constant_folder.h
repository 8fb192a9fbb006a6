#pragma once

#include "formula/compiler/parse_node.h"
#include "formula/core/host_environment.h"

namespace dictdriver {

// What counts as constant besides literals.
struct FoldOptions {
  bool references = true;              // host objects that the environment declares constant
  bool first_kind_references = false;  // even those of the first foldable kind
  bool time_dependent = true;          // the current date and time, and custom functions
};

// Replaces what cannot change between evaluations by literals, and drops the branches and loops that this
// decides. It computes nothing itself but runs the code, so a folded value is exactly that of a run, and a
// constant that fails throws the run's error as a CompileFailure.
void FoldConstants(FLHostEnvironment& environment, FLHostFormula& formula, FoldOptions options,
                   NodePtr& tree);

}  // namespace dictdriver
