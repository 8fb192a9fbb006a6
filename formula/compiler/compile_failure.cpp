/*
 * Throws the failures that end a compile, and turns a caught one into the thread's error.
 */
#include "formula/compiler/compile_failure.h"

#include "formula/core/formula_error.h"

namespace dictdriver {

CSErrorCode CompileFailure::Record(FLHostFormula* formula) const {
  // A recorded failure has its details on the thread already, so only the code is passed on.
  if (recorded) return code;
  SetThreadError(
      CreateFormulaError(code, formula, span.start, span.end, SetErrorCode(cause), text, for_lack_of_stack));
  return code;
}

void Fail(CSErrorCode code, SourceSpan span, TextView text) {
  throw CompileFailure{code, span, CString(text)};
}

void Fail(CSErrorCode code, const FLParseNode& node) { Fail(code, node.span); }

void FailForLackOfStack(SourceSpan span) {
  throw CompileFailure{.code = FLCompileError::kSyntaxError, .span = span, .for_lack_of_stack = true};
}

}  // namespace dictdriver
