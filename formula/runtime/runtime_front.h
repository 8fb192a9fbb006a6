#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "formula/core/value.h"
#include "formula/runtime/run_inputs.h"
#include "tolib/result.h"

namespace dictdriver {

class FLCodeBlock;
class FLHostEnvironment;
class FLHostFormula;
class FLRuntime;

// How the host and the compiler run formulas. The runtime behind it is made on first use.
//
// A host may call it again from a question that a run asks. A failure is also on the thread's error chain.
class FLRuntimeFront {
 public:
  explicit FLRuntimeFront(FLHostEnvironment& environment);
  ~FLRuntimeFront();

  // Leaves the result in the formula's result buffer: null when the formula has no code or met a null value.
  CSErrorCode Evaluate(FLHostFormula& formula, bool case_sensitive, const FLRunInputs& inputs = {});

  // A formula without code is true; one that meets a null value is false.
  CSResult<bool> EvaluateCondition(FLHostFormula& formula, bool case_sensitive);

  // Runs code that leaves `result_count` values, and hands them out, the deepest first; none when it met a
  // null value. `formula` is only named in errors: its variables are not reset.
  CSResult<std::vector<FLValue>> RunCode(FLHostFormula* formula, const FLCodeBlock& code, bool case_sensitive,
                                         size_t result_count);

 private:
  // Null when memory runs out.
  FLRuntime* GetRuntime() { return runtime_ ? runtime_.get() : CreateRuntime(); }
  FLRuntime* CreateRuntime();

  FLHostEnvironment& environment_;
  std::unique_ptr<FLRuntime> runtime_;
};

}  // namespace dictdriver
