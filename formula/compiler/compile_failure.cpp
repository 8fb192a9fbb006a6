#include "formula/compiler/compile_failure.h"

#include "formula/core/formula_error.h"

namespace dictdriver {

CSErrorCode CompileFailure::Record(FLHostFormula* formula) const {
  return recorded ? code : MakeFormulaError(code, formula, span.start, span.end, cause, text);
}

void Fail(CSErrorCode code, SourceSpan span, TextView text) {
  throw CompileFailure{code, span, CString(text)};
}

void Fail(CSErrorCode code, const FLParseNode& node) { Fail(code, node.span); }

}  // namespace dictdriver
