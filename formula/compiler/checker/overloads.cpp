/*
 * Some functions take different parameters depending on how a call starts, and the code here picks
 * the list that one call has to meet. SelectOverload sends those functions to a helper that looks
 * at the type of the first argument, and at the number of arguments or the type of the second
 * where that matters; any other function gets the list of its own signature. The helpers read the
 * first argument untested, so a call must have one by then.
 */
#include "formula/compiler/checker/overloads.h"

#include "formula/compiler/checker/requirements.h"

namespace dictdriver {
namespace {

using enum FLValueType;
using enum Parameter;

constexpr ParameterList kOneValue = {{kAnyValue}};
constexpr ParameterList kThreeNumbers = {{kNumberValue, kNumberValue, kNumberValue}};
constexpr ParameterList kSixNumbers = {
    {kNumberValue, kNumberValue, kNumberValue, kNumberValue, kNumberValue, kNumberValue}};

ParameterList RemainderOverload(const CallSite& call) {
  return {{kAmount, call[0].type == kCurrency ? kAmount : kNumberValue}};
}

// CDate and CTime.
ParameterList HalfMomentOverload(const CallSite& call) {
  RequireExactly(call[0], {kNumber, kDateTime, kString}, FLCompileError::kDateTimeRequired);
  // CDate(2020, 1, 2) is held to three numbers, but CDate(5) and any call that starts with a
  // string or a date-time to one value.
  return call[0].type == kNumber && call.size() > 1 ? kThreeNumbers : kOneValue;
}

ParameterList DateTimeOverload(const CallSite& call) {
  RequireExactly(call[0], {kNumber, kDate, kString}, FLCompileError::kDateRequired);
  if (call[0].type == kDate) return {{kOnlyDate, kOnlyTime}, 1};
  if (call[0].type == kString || call.size() == 1) return kOneValue;
  // A call with two numbers is held to three, one with four to six.
  return call.size() <= kThreeNumbers.size() ? kThreeNumbers : kSixNumbers;
}

ParameterList InStrOverload(const CallSite& call) {
  RequireExactly(call[0], {kNumber, kString}, FLCompileError::kStringRequired);
  if (call[0].type == kNumber) return {{kNumberValue, kText, kText, kNumberValue}, 1};
  return {{kText, kText, kNumberValue}, 1};
}

// After the amount come decimals and two separators, with or without a picture before them.
ParameterList AmountToTextOverload(const CallSite& call) {
  if (call.size() == 1) return kOneValue;
  if (call[1].type == kString) return {{kAmount, kText, kNumberValue, kText, kText}, 3};
  // The second argument is a string or a number here; a date, for one, gets kStringRequired.
  Require(call[1], {kNumber}, FLCompileError::kStringRequired);
  return {{kAmount, kCountValue, kText, kText}, 2};
}

ParameterList ToTextOverload(const CallSite& call) {
  switch (call[0].type) {
    case kBoolean:
    case kString: return kOneValue;
    case kDate: return {{kAnyValue, kText}, 1};
    // The fifth argument is refused only when the formula runs.
    case kTime:
    case kDateTime: return {{kAnyValue, kText, kText, kText, kAnyValue}, 4};
    default: Require(call[0], kAmountTypes, FLCompileError::kWrongShape); return AmountToTextOverload(call);
  }
}

}  // namespace

ParameterList SelectOverload(const CallSite& call) {
  switch (call.id()) {
    case FLFunctionId::kRemainder: return RemainderOverload(call);
    case FLFunctionId::kCDate:
    case FLFunctionId::kCTime: return HalfMomentOverload(call);
    case FLFunctionId::kCDateTime: return DateTimeOverload(call);
    case FLFunctionId::kInStr: return InStrOverload(call);
    case FLFunctionId::kToText: return ToTextOverload(call);
    default: return FindFunctionSignature(call.id())->parameters;
  }
}

}  // namespace dictdriver
