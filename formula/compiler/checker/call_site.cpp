#include "formula/compiler/checker/call_site.h"

#include "formula/compiler/checker/conversions.h"
#include "formula/compiler/checker/requirements.h"

namespace dictdriver {
namespace {

using enum FLValueType;
using Error = FLCompileError;

void RequireArgument(Parameter parameter, const FLParseNode& argument) {
  using enum Parameter;
  switch (parameter) {
    case kAbsent:
    case kAnyValue: return;
    case kNumberValue:
    case kCountValue: return RequireNumber(argument);
    case kAmount: return RequireNumeric(argument);
    case kTruth: return RequireBoolean(argument);
    case kText: return RequireString(argument);
    case kDayValue:
    case kMoment: return RequireDate(argument);
    case kTimeOfDay: return Require(argument, {kTime, kDateTime}, Error::kTimeRequired);
    case kNumberOrText: return Require(argument, {kNumber, kString}, Error::kStringRequired);
    case kNumberSource:
      return Require(argument, {kNumber, kCurrency, kBoolean, kString}, Error::kStringRequired);
    case kCurrencySource: return Require(argument, {kNumber, kCurrency, kString}, Error::kStringRequired);
    case kOnlyNumber: return RequireExactly(argument, {kNumber}, Error::kNumberRequired);
    case kOnlyDate: return RequireExactly(argument, {kDate}, Error::kDateRequired);
    case kOnlyTime: return RequireExactly(argument, {kTime}, Error::kTimeRequired);
    case kOnlyText: return RequireExactly(argument, {kString}, Error::kStringRequired);
    case kNumbers: return RequireType(argument, kNumberArray);
    case kAmounts: return RequireNumericArray(argument);
    case kMoments: return RequireDateArray(argument);
    case kTexts: return RequireStringArray(argument);
    case kAnyArray:
      if (!IsArrayType(argument.type)) Fail(Error::kArrayRequired, argument);
  }
}

void PassArgument(Parameter parameter, NodePtr& argument) {
  if (parameter == Parameter::kCountValue) NumberToInteger(*argument);
  if (parameter == Parameter::kMoment || parameter == Parameter::kMoments) ConvertToDateTime(argument);
}

// The order, counted from 0, in which the arguments are examined. It decides which of two errors is told.
std::array<uint8_t, ParameterList::kCapacity> ExaminationOrder(FLFunctionId id) {
  switch (id) {
    case FLFunctionId::kOddFPrice: return {0, 1, 2, 5, 3, 4, 6, 7, 8};
    case FLFunctionId::kOddFYield: return {0, 1, 2, 3, 4, 6, 7, 8, 5};
    case FLFunctionId::kOddLPrice: return {0, 1, 2, 4, 3, 5, 6, 7, 8};
    case FLFunctionId::kOddLYield: return {0, 1, 2, 3, 5, 6, 7, 4, 8};
    default: return {0, 1, 2, 3, 4, 5, 6, 7, 8};
  }
}

// A few errors are not shown at their argument.
SourceSpan PlaceOfError(const CallSite& call, size_t index) {
  constexpr size_t kSchedule = 1;
  constexpr size_t kDepreciationFactor = 5;
  constexpr size_t kFirstDesignator = 2;
  const bool formats_time = call.id() == FLFunctionId::kToText && !kAmountTypes.Contains(call[0].type);
  if (formats_time && index >= kFirstDesignator) return call.name().span;
  if (call.id() == FLFunctionId::kFVSchedule && index == kSchedule) return call.name().span;
  if (call.id() == FLFunctionId::kVDB && index == kDepreciationFactor) return call.node().span;
  return call[index].span;
}

}  // namespace

void CallSite::RequireCount(size_t least, size_t most) const {
  if (size() > most) Fail(Error::kTooManyArguments, most == 0 ? *node().second : (*this)[most]);
  if (size() < least) Fail(Error::kTooFewArguments, node());
}

void CallSite::Match(const ParameterList& parameters) const {
  if (parameters.is_open) return;
  RequireCount(parameters.size() - parameters.optional, parameters.size());
  for (const size_t index : ExaminationOrder(id_)) {
    if (index >= size()) continue;
    try {
      RequireArgument(parameters.kinds[index], (*this)[index]);
    } catch (CompileFailure& failure) {
      failure.span = PlaceOfError(*this, index);
      throw;
    }
    PassArgument(parameters.kinds[index], *arguments_[index]);
  }
}

}  // namespace dictdriver
