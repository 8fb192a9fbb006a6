#include "formula/runtime/instructions/arithmetic.h"

#include <cmath>

namespace dictdriver {
namespace {

using enum FLArithmetic;

double Remainder(double a, double b) { return a - std::trunc(a / b) * b; }

bool Divides(FLArithmetic operation) {
  return operation == kDivide || operation == kIntegerDivide || operation == kModulo ||
         operation == kRemainder || operation == kPercent;
}

double Compute(double a, FLArithmetic operation, double b) {
  switch (operation) {
    case kAdd: return a + b;
    case kSubtract: return a - b;
    case kMultiply: return ScaledToPlain(b * a);
    case kDivide: return ScaleToNumber(a) / b;
    case kIntegerDivide: return TruncateScaled(ScaleToNumber(a / b), 0);
    case kModulo:
    case kRemainder: return Remainder(a, b);
    case kPercent: return a * (kNumberScale * kNumberScale) / b;
    case kPower: break;
  }
  return ScaleToNumber(std::pow(a / kNumberScale, b / kNumberScale));
}

}  // namespace

bool Arithmetic(FLRuntime& runtime, FLArithmetic operation, FLValueTag result_tag) {
  double a = runtime.GetNumberArg(1);
  double b = runtime.GetNumberArg(0);
  if (operation == kIntegerDivide || operation == kModulo) {
    a = RoundScaled(a, 0);
    b = RoundScaled(b, 0);
  }
  if (b == 0 && Divides(operation)) return runtime.RaiseError(FLRuntimeError::kDivisionByZero);

  const double result = Compute(a, operation, b);
  if (operation == kPower && !std::isfinite(result))
    return runtime.RaiseError(FLRuntimeError::kNumericOverflow);
  runtime.Pop();
  return SetTopNumber(runtime, result, result_tag);
}

}  // namespace dictdriver
