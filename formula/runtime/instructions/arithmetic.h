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

// Replaces the top two numbers by the result.
bool Arithmetic(FLRuntime& runtime, FLArithmetic operation, FLValueTag result_tag);

// Replaces the top number. Anything else there records an error, and the run goes on.
inline bool SetTopNumber(FLRuntime& runtime, double scaled, FLValueTag tag) {
  FLValue& top = runtime.At(0);
  if (!IsScaledTag(top.tag()) || !IsScaledTag(tag)) runtime.RaiseTypeError();
  top.SetNumber(scaled, IsScaledTag(tag) ? tag : FLValueTag::kNumber);
  return true;
}

}  // namespace dictdriver
