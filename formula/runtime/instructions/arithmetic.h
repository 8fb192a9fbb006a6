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

// Makes `result`, which holds an operand, a number. An operand that was no number records an error, and the
// run goes on.
[[gnu::always_inline]] inline bool SetNumberResult(FLRuntime& runtime, FLValue& result, double scaled,
                                                   FLValueTag tag) {
  if (!IsScaledTag(result.tag()) || !IsScaledTag(tag)) runtime.RaiseTypeError();
  result.SetNumber(scaled, IsScaledTag(tag) ? tag : FLValueTag::kNumber);
  return true;
}

// Replaces the top number.
[[gnu::always_inline]] inline bool SetTopNumber(FLRuntime& runtime, double scaled, FLValueTag tag) {
  return SetNumberResult(runtime, runtime.At(0), scaled, tag);
}

bool SignOperation(FLRuntime& runtime, FLSignOperation operation, FLValueTag result_tag);

// For the operations that can fail: makes `left`, which holds the left operand, the result.
bool CheckedArithmetic(FLRuntime& runtime, FLValue& left, double a, FLArithmetic operation, double b,
                       FLValueTag result_tag);

// kModulo of `a` by `whole`, which is already rounded to a whole number as kModulo would round it.
bool ModuloByWhole(FLRuntime& runtime, FLValue& left, double a, double whole, FLValueTag result_tag);

// Makes `left`, which holds the operand `a`, the result of the operation with `b`. Always inline, so that
// each instruction keeps only its own branch.
[[gnu::always_inline]] inline bool Combine(FLRuntime& runtime, FLValue& left, double a,
                                           FLArithmetic operation, double b, FLValueTag result_tag) {
  switch (operation) {
    case FLArithmetic::kAdd: return SetNumberResult(runtime, left, a + b, result_tag);
    case FLArithmetic::kSubtract: return SetNumberResult(runtime, left, a - b, result_tag);
    case FLArithmetic::kMultiply: return SetNumberResult(runtime, left, ScaledToPlain(b * a), result_tag);
    default: return CheckedArithmetic(runtime, left, a, operation, b, result_tag);
  }
}

// Replaces the top two numbers by the result.
[[gnu::always_inline]] inline bool Arithmetic(FLRuntime& runtime, FLArithmetic operation,
                                              FLValueTag result_tag) {
  const double a = runtime.GetNumberArg(1);
  const double b = runtime.GetNumberArg(0);
  runtime.Pop();
  return Combine(runtime, runtime.At(0), a, operation, b, result_tag);
}

}  // namespace dictdriver
