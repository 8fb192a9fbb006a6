// Sums, spreads and counts of an array.
#include <algorithm>
#include <cmath>

#include "formula/runtime/comparison.h"
#include "formula/runtime/function_families.h"

namespace dictdriver {
namespace {

using Values = std::span<const FLValue>;

enum class Spread { kOfSample, kOfPopulation };

// The root of a scaled number is short of being scaled by this factor.
constexpr double kRootOfScale = 10;

bool IsNumberArray(const FLValue& value) {
  return value.tag() == FLValueTag::kArray && IsScaledTag(value.element_tag());
}

double SumAbove(Values values, double origin) {
  double sum = 0;
  for (const FLValue& value : values) sum += value.number() - origin;
  return sum;
}

double Mean(Values values, double origin = 0) {
  return origin + SumAbove(values, origin) / static_cast<double>(values.size());
}

double ScaledVariance(Values values, Spread spread) {
  if (values.size() <= 1) return 0;
  // The second pass takes out the rounding error of the first, so that equal values have no spread at all.
  const double mean = Mean(values, Mean(values));
  double squares = 0;
  for (const FLValue& value : values) {
    squares += ScaledToPlain((value.number() - mean) * (value.number() - mean));
  }
  return squares / static_cast<double>(spread == Spread::kOfSample ? values.size() - 1 : values.size());
}

bool Sum(FLCall& call) {
  if (!IsNumberArray(call[0])) return call.RaiseTypeError();
  return call.ReturnNumber(SumAbove(call[0].elements(), 0), call[0].element_tag());
}

bool Average(FLCall& call) {
  if (!IsNumberArray(call[0])) return call.RaiseTypeError();
  if (call[0].elements().empty()) return call.RaiseError(FLRuntimeError::kInvalidArraySize);
  return call.ReturnNumber(Mean(call[0].elements()), call[0].element_tag());
}

template <Spread Kind>
bool Variance(FLCall& call) {
  if (!IsNumberArray(call[0])) return call.RaiseTypeError();
  return call.ReturnNumber(ScaledVariance(call[0].elements(), Kind));
}

template <Spread Kind>
bool StdDev(FLCall& call) {
  if (!IsNumberArray(call[0])) return call.RaiseTypeError();
  return call.ReturnNumber(std::sqrt(ScaledVariance(call[0].elements(), Kind)) * kRootOfScale,
                           call[0].element_tag());
}

// The range is not put in order: reversed days count 0, and reversed times run through midnight.
bool CountRange(FLCall& call, const FLValue& range) {
  const bool of_times = range.element_tag() == FLValueTag::kTime;
  if (!of_times && range.element_tag() != FLValueTag::kDate) return call.RaiseTypeError();
  const FLRangeFlags flags = range.flags();
  if (!flags.HasLower() || !flags.HasUpper()) return call.ReturnPlain(0);

  const double distance = of_times
                              ? WrapSecondsOfDay(int64_t{range.upper().seconds()} - range.lower().seconds())
                              : static_cast<double>(range.upper().day()) - range.lower().day();
  return call.ReturnPlain(std::max(0.0, distance - 1 + flags.LowerIncluded() + flags.UpperIncluded()));
}

// Each against each, since NaNs and open ranges have no order to sort by. An array has at most 1000 elements.
size_t CountDistinct(Values values, bool case_sensitive) {
  std::vector<const FLValue*> seen;
  for (const FLValue& value : values) {
    const auto equals_value = [&](const FLValue* other) {
      return CompareValues(*other, FLCompareOp::kEqual, value, case_sensitive).value_or(false);
    };
    if (std::none_of(seen.rbegin(), seen.rend(), equals_value)) seen.push_back(&value);
  }
  return seen.size();
}

bool Count(FLCall& call) {
  if (call[0].tag() == FLValueTag::kRange) return CountRange(call, call[0]);
  if (call[0].tag() != FLValueTag::kArray) return call.RaiseTypeError();
  const Values values = call[0].elements();
  const bool distinct = call.id() == FLFunctionId::kDistinctCount;
  return call.ReturnPlain(
      static_cast<double>(distinct ? CountDistinct(values, call.case_sensitive()) : values.size()));
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kSum, Sum},
    {FLFunctionId::kAverage, Average},
    {FLFunctionId::kStdDev, StdDev<Spread::kOfSample>},
    {FLFunctionId::kPopulationStdDev, StdDev<Spread::kOfPopulation>},
    {FLFunctionId::kVariance, Variance<Spread::kOfSample>},
    {FLFunctionId::kPopulationVariance, Variance<Spread::kOfPopulation>},
    {FLFunctionId::kCount, Count},
    {FLFunctionId::kDistinctCount, Count},
};

}  // namespace

FLFunctionFamily StatisticsFunctions() { return kFunctions; }

}  // namespace dictdriver
