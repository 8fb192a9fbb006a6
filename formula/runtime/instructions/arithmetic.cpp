#include "formula/runtime/instructions/arithmetic.h"

#include <cmath>

namespace dictdriver {
namespace {

using enum FLArithmetic;

double Divide(double a, FLArithmetic operation, double b) {
  switch (operation) {
    case kIntegerDivide: return TruncateScaled(ScaleToNumber(a / b), 0);
    case kModulo:
    case kRemainder: return a - std::trunc(a / b) * b;
    case kPercent: return a * (kNumberScale * kNumberScale) / b;
    default: return ScaleToNumber(a) / b;
  }
}

}  // namespace

bool SignOperation(FLRuntime& runtime, FLSignOperation operation, FLValueTag result_tag) {
  const double x = runtime.GetNumberArg(0);
  if (operation == FLSignOperation::kTruncate) return SetTopNumber(runtime, TruncateToWhole(x), result_tag);
  return SetTopNumber(runtime, operation == FLSignOperation::kNegate ? -x : std::fabs(x), result_tag);
}

bool CheckedArithmetic(FLRuntime& runtime, FLValue& left, double a, FLArithmetic operation, double b,
                       FLValueTag result_tag) {
  if (operation == kPower) {
    const double power = ScaleToNumber(std::pow(a / kNumberScale, b / kNumberScale));
    if (!std::isfinite(power)) return runtime.RaiseError(FLRuntimeError::kNumericOverflow);
    return SetNumberResult(runtime, left, power, result_tag);
  }
  if (operation == kModulo) return ModuloByWhole(runtime, left, a, RoundScaledToWhole(b), result_tag);
  if (operation == kIntegerDivide) {
    a = RoundScaledToWhole(a);
    b = RoundScaledToWhole(b);
  }
  if (b == 0) return runtime.RaiseError(FLRuntimeError::kDivisionByZero);
  return SetNumberResult(runtime, left, Divide(a, operation, b), result_tag);
}

bool ModuloByWhole(FLRuntime& runtime, FLValue& left, double a, double whole, FLValueTag result_tag) {
  a = RoundScaledToWhole(a);
  if (whole == 0) return runtime.RaiseError(FLRuntimeError::kDivisionByZero);
  return SetNumberResult(runtime, left, Divide(a, kModulo, whole), result_tag);
}

}  // namespace dictdriver
