/*
 * Joins the top two values into one text. ConcatenateAsText first turns each operand that is not a
 * text into one, then hands over to ConcatenateStrings, which appends in place.
 */
#include "formula/runtime/instructions/strings.h"

#include <utility>

#include "formula/runtime/call.h"

namespace dictdriver {
namespace {

bool ConvertTopToText(FLRuntime& runtime) {
  return runtime.At(0).tag() == FLValueTag::kString ||
         CallBuiltinFunction(runtime, {.id = FLFunctionId::kToText, .argument_count = 1});
}

bool ConvertLeftToText(FLRuntime& runtime) {
  if (runtime.At(1).tag() == FLValueTag::kString) return true;
  // The built-in function works on the top value, so the left operand is brought there and
  // afterwards put back. For 1 and "a", the order must return to "1", "a" or the join would read
  // "a1".
  std::swap(runtime.At(0), runtime.At(1));
  if (!ConvertTopToText(runtime)) return false;
  std::swap(runtime.At(0), runtime.At(1));
  return true;
}

}  // namespace

bool ConcatenateStrings(FLRuntime& runtime) {
  FLValue& left = runtime.At(1);
  const FLValue& right = runtime.At(0);
  if (left.tag() != FLValueTag::kString || right.tag() != FLValueTag::kString) {
    return runtime.RaiseTypeError();
  }
  // The length is checked before the append, so the left text is unchanged after an error.
  if (left.text().size() + right.text().size() > kMaxFormulaTextLength) {
    return runtime.RaiseError(FLRuntimeError::kStringTooLong);
  }
  left.text() += right.text();
  runtime.Pop();
  return true;
}

bool ConcatenateAsText(FLRuntime& runtime) {
  return ConvertTopToText(runtime) && ConvertLeftToText(runtime) && ConcatenateStrings(runtime);
}

}  // namespace dictdriver
