#pragma once

#include <memory>

#include "formula/compiler/parse_node.h"
#include "formula/core/expert/expert_call.h"
#include "formula/core/host_environment.h"

namespace dictdriver {

// Describes a checked formula that is nothing but a call of a custom function with constants and host
// objects; null for any other. The arguments of such a call are folded, which may throw a CompileFailure.
std::unique_ptr<FormulaExpertCall> CheckFormulaExpertFormula(FLHostEnvironment& environment,
                                                             FLHostFormula& formula, NodePtr& tree);

// Of a literal, or of an array literal or a call that lists only literals; null for any other node.
std::unique_ptr<FormulaExpertValue> FormulaExpertValueFromNode(const FLParseNode& node);

}  // namespace dictdriver
