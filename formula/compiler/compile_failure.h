// Only the first error of a compile counts, so every stage throws it, and the front records it.
#pragma once

#include <new>

#include "formula/compiler/parse_node.h"
#include "formula/core/compile_error.h"
#include "tolib/error_chain.h"

namespace dictdriver {

struct CompileFailure {
  // Puts the error on the thread's chain, unless it is there already, and answers its code.
  CSErrorCode Record(FLHostFormula* formula) const;

  CSErrorCode code = CSErrorCode::kGeneralFailure;
  SourceSpan span;
  CString text;                          // the argument of the message
  CSErrorCode cause = CSErrorCode::kOk;  // the host's own answer
  bool recorded = false;                 // by the runtime, or by the compile of another formula
  bool for_lack_of_stack = false;        // a text nested too deeply for the thread, not for the language
};

[[noreturn]] void Fail(CSErrorCode code, SourceSpan span, TextView text = {});
[[noreturn]] void Fail(CSErrorCode code, const FLParseNode& node);
// The syntax error of a text nested deeper than the thread's stack allows.
[[noreturn]] void FailForLackOfStack(SourceSpan span);

// Runs `stages`, and answers the recorded error that ended them, if any. `formula` may be null.
template <typename Stages>
CSErrorCode RecordFailure(FLHostFormula* formula, Stages stages) {
  try {
    stages();
    return CSErrorCode::kOk;
  } catch (const CompileFailure& failure) {
    return failure.Record(formula);
  } catch (const std::bad_alloc&) {
    return SetError(CSErrorCode::kOutOfMemory);
  }
}

}  // namespace dictdriver
