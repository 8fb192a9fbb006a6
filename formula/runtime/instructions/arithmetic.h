// Arithmetic on scaled numbers. Stored formulas rely on the order of the operations.
#pragma once

#include "formula/runtime/runtime.h"

namespace dictdriver {

enum class FLArithmetic {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kIntegerDivide,  // rounds both operands first
  kModulo,         // so does this; the result has the sign of the left one
  kRemainder,
  kPercent,  // the left as a percentage of the right
  kPower,    // the only one whose result must be finite
};

enum class FLSignOperation { kNegate, kAbsolute, kTruncate };

// Replaces the top number. Anything else there records an error, and the run goes on.
[[gnu::always_inline]] inline bool SetTopNumber(FLRuntime& runtime, double scaled, FLValueTag tag) {
  FLValue& top = runtime.At(0);
  if (!IsScaledTag(top.tag()) || !IsScaledTag(tag)) runtime.RaiseTypeError();
  top.SetNumber(scaled, IsScaledTag(tag) ? tag : FLValueTag::kNumber);
  return true;
}

bool SignOperation(FLRuntime& runtime, FLSignOperation operation, FLValueTag result_tag);

// For the operations that can fail: replaces the top number by the result.
bool CheckedArithmetic(FLRuntime& runtime, double a, FLArithmetic operation, double b, FLValueTag result_tag);

// Replaces the top two numbers by the result. Always inline, so that each instruction keeps only its own
// branch.
[[gnu::always_inline]] inline bool Arithmetic(FLRuntime& runtime, FLArithmetic operation,
                                              FLValueTag result_tag) {
  const double a = runtime.GetNumberArg(1);
  const double b = runtime.GetNumberArg(0);
  runtime.Pop();
  switch (operation) {
    case FLArithmetic::kAdd: return SetTopNumber(runtime, a + b, result_tag);
    case FLArithmetic::kSubtract: return SetTopNumber(runtime, a - b, result_tag);
    case FLArithmetic::kMultiply: return SetTopNumber(runtime, ScaledToPlain(b * a), result_tag);
    default: return CheckedArithmetic(runtime, a, operation, b, result_tag);
  }
}

}  // namespace dictdriver
