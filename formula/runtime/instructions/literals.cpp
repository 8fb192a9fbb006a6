/*
 * Decodes text and range literals from the code stream and pushes them. ReadLiteral consumes the
 * bytes of one value according to its tag, so the order of reads here has to match the order in
 * which the code was written.
 */
#include "formula/runtime/instructions/literals.h"

#include "formula/runtime/instructions/collections.h"

namespace dictdriver {
namespace {

void ReadLiteral(FLCodeReader& code, FLValueTag tag, FLValue& value) {
  switch (tag) {
    case FLValueTag::kInteger: return value.SetInteger(code.ReadI32());
    case FLValueTag::kDate: return value.SetDate(code.ReadI32());
    case FLValueTag::kTime: return value.SetTime(code.ReadI32());
    case FLValueTag::kDateTime: return value.SetDateTime(code.ReadDateTime());
    // The value becomes an empty string first, so that text() has a string for the reader to fill
    // in place.
    case FLValueTag::kString: value.SetString({}); return code.ReadString(value.text());
    default: return value.SetNumber(code.ReadF64(), tag);
  }
}

}  // namespace

bool PushStringLiteral(FLRuntime& runtime, FLCodeReader& code) {
  FLValue* slot = runtime.PushSlot();
  if (slot) ReadLiteral(code, FLValueTag::kString, *slot);
  return slot != nullptr;
}

bool PushRangeLiteral(FLRuntime& runtime, FLCodeReader& code, FLValueTag bound_tag) {
  FLValue lower;
  FLValue upper;
  // The stream holds the lower bound, the upper bound and then the flags. Both bounds are read
  // even if the flags, known last, call one missing.
  ReadLiteral(code, bound_tag, lower);
  ReadLiteral(code, bound_tag, upper);
  return PushRange(runtime, lower, upper, code.ReadFlags());
}

}  // namespace dictdriver
