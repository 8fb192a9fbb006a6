#include "formula/runtime/runtime_front.h"

#include <new>

#include "formula/runtime/runtime.h"

namespace dictdriver {

FLRuntimeFront::FLRuntimeFront(FLHostEnvironment& environment) : environment_(environment) {}

FLRuntimeFront::~FLRuntimeFront() = default;

CSErrorCode FLRuntimeFront::Evaluate(FLHostFormula& formula, bool case_sensitive, const FLRunInputs& inputs) {
  FLRuntime* runtime = GetRuntime();
  return runtime ? runtime->Evaluate(formula, case_sensitive, inputs) : CSErrorCode::kOutOfMemory;
}

CSResult<bool> FLRuntimeFront::EvaluateCondition(FLHostFormula& formula, bool case_sensitive) {
  FLRuntime* runtime = GetRuntime();
  if (!runtime) return CSErrorCode::kOutOfMemory;
  return runtime->EvaluateCondition(formula, case_sensitive);
}

CSResult<std::vector<FLValue>> FLRuntimeFront::RunCode(FLHostFormula* formula, const FLCodeBlock& code,
                                                       bool case_sensitive, size_t result_count) {
  FLRuntime* runtime = GetRuntime();
  if (!runtime) return CSErrorCode::kOutOfMemory;
  return runtime->RunCode(formula, code, case_sensitive, result_count);
}

FLRuntime* FLRuntimeFront::CreateRuntime() {
  try {
    runtime_ = std::make_unique<FLRuntime>(environment_);
    return runtime_.get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace dictdriver
