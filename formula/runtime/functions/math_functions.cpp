// Functions of single numbers.
#include <cmath>

#include "formula/runtime/function_families.h"
#include "formula/runtime/instructions/arithmetic.h"

namespace dictdriver {
namespace {

// Negative decimals count places to the left of the decimal point: -2 stands for hundreds.
constexpr int32_t kFewestDecimals = -20;
constexpr int32_t kMostDecimals = 10;
constexpr int32_t kColorLevels = 256;

// A Currency stays a Currency.
bool ReturnLikeFirst(FLCall& call, double scaled) {
  // The tag is read while the arguments are still in place. All but the first are then popped, and
  // the result takes over the slot of the first.
  const FLValueTag tag = call[0].tag();
  call.runtime().Pop(call.count() - 1);
  return SetTopNumber(call.runtime(), scaled, tag);
}

bool ReturnFinite(FLCall& call, double plain) {
  // The check comes after scaling, since that can overflow by itself: Exp(709) is about 8.2e307
  // and finite, but a hundred times that is not. A NaN is caught here too.
  const double scaled = ScaleToNumber(plain);
  return std::isfinite(scaled) ? call.ReturnNumber(scaled)
                               : call.RaiseError(FLRuntimeError::kNumericOverflow);
}

// Remainder and Abs leave their operands on the runtime's stack and let the shared arithmetic work
// on them, with the first argument's tag.
bool Remainder(FLCall& call) { return Arithmetic(call.runtime(), FLArithmetic::kRemainder, call[0].tag()); }

bool Abs(FLCall& call) { return SignOperation(call.runtime(), FLSignOperation::kAbsolute, call[0].tag()); }

// Floors the plain value, so -2.5 becomes -3. Flooring the scaled one would leave decimals in
// place.
bool Int(FLCall& call) { return ReturnLikeFirst(call, ScaleToNumber(std::floor(call.GetPlainArg(0)))); }

bool Sgn(FLCall& call) {
  const double x = call.GetNumberArg(0);
  // The scale doesn't change the sign, so the scaled number will do. The two comparisons give 1, 0
  // or -1.
  return call.ReturnPlain((x > 0) - (x < 0));
}

bool Sin(FLCall& call) { return ReturnFinite(call, std::sin(call.GetPlainArg(0))); }
bool Cos(FLCall& call) { return ReturnFinite(call, std::cos(call.GetPlainArg(0))); }
bool Tan(FLCall& call) { return ReturnFinite(call, std::tan(call.GetPlainArg(0))); }
bool Atn(FLCall& call) { return ReturnFinite(call, std::atan(call.GetPlainArg(0))); }
bool Exp(FLCall& call) { return ReturnFinite(call, std::exp(call.GetPlainArg(0))); }

bool Sqr(FLCall& call) {
  const double x = call.GetPlainArg(0);
  return x < 0 ? call.RaiseError(FLRuntimeError::kRootOfNegative) : ReturnFinite(call, std::sqrt(x));
}

bool Log(FLCall& call) {
  const double x = call.GetPlainArg(0);
  // Zero is refused along with the negatives, because its logarithm is infinite.
  return x <= 0 ? call.RaiseError(FLRuntimeError::kLogOfNonPositive) : ReturnFinite(call, std::log(x));
}

bool Rnd(FLCall& call) {
  FLRandomGenerator& generator = call.runtime().random_generator();
  // A missing argument acts like any positive one and draws the next number. Zero repeats the last
  // number, and a negative value seeds the generator.
  const double seed = call.Has(0) ? call.GetPlainArg(0) : 1;
  if (seed == 0) return call.ReturnPlain(generator.Last());
  return call.ReturnPlain(seed < 0 ? generator.Seed(seed) : generator.Next());
}

bool ReturnToDecimals(FLCall& call, double (*cut)(double scaled, int decimals)) {
  // Without a second argument the cut is made at whole units. An argument that gives no integer
  // within the limits leaves this empty and raises an error.
  const std::optional<int32_t> decimals =
      call.Has(1) ? call.GetIntegerArg(1, kFewestDecimals, kMostDecimals) : 0;
  if (!decimals) return call.RaiseError(FLRuntimeError::kInvalidDecimals);
  return ReturnLikeFirst(call, cut(call.GetNumberArg(0), *decimals));
}

bool Round(FLCall& call) { return ReturnToDecimals(call, RoundScaled); }

bool Truncate(FLCall& call) {
  // Without decimals the value is truncated in place by the shared sign operation, and the first
  // argument's tag goes with it.
  if (call.Has(1)) return ReturnToDecimals(call, TruncateScaled);
  return SignOperation(call.runtime(), FLSignOperation::kTruncate, call[0].tag());
}

// Red is the lowest byte.
bool Color(FLCall& call) {
  int32_t color = 0;
  // Runs from the last argument to the first, so the first ends up in the lowest byte. Color(1, 2,
  // 3) goes from 3 to 3 * 256 + 2 = 770, then to 770 * 256 + 1 = 197121.
  for (size_t index = call.count(); index-- > 0;) {
    const std::optional<int32_t> level = call.GetIntegerArg(index, 0, kColorLevels - 1);
    if (!level) return call.RaiseError(FLRuntimeError::kInvalidColorComponent);
    color = color * kColorLevels + *level;
  }
  return call.ReturnPlain(color);
}

using enum FLFunctionId;

constexpr FLFunction kFunctions[] = {
    {kRemainder, Remainder},
    {kAbs, Abs},
    {kInt, Int},
    {kSgn, Sgn},
    {kSin, Sin},
    {kCos, Cos},
    {kTan, Tan},
    {kAtn, Atn},
    {kSqr, Sqr},
    {kExp, Exp},
    {kLog, Log},
    {kRnd, Rnd},
    {kRound, Round},
    {kTruncate, Truncate},
    {kColor, Color},
};

}  // namespace

FLFunctionFamily MathFunctions() { return kFunctions; }

}  // namespace dictdriver
