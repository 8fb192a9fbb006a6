// From text to tree. Each answers null for a text without statements, and throws a CompileFailure at the
// first error.
#pragma once

#include "formula/compiler/parse_node.h"

namespace dictdriver {

class FLHostEnvironment;

// In the formula's own syntax.
NodePtr ParseFormulaText(FLHostEnvironment& environment, FLHostFormula& formula);

// A Number, a String, a host reference, or one call whose arguments are such.
NodePtr ParseLiteralExpression(FLHostEnvironment& environment, TextView text);

}  // namespace dictdriver
