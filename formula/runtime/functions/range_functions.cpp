// Functions of the ends of a range or an array.
#include <algorithm>

#include "formula/runtime/comparison.h"
#include "formula/runtime/function_families.h"
#include "tolib/number_text.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

// The comparison that holds for what lies further towards that end.
constexpr FLCompareOp kLowerEnd = FLCompareOp::kLess;
constexpr FLCompareOp kUpperEnd = FLCompareOp::kGreater;

bool IsRange(const FLValue& value) { return value.tag() == FLValueTag::kRange; }

bool Has(FLRangeFlags flags, FLCompareOp end) {
  return end == kLowerEnd ? flags.HasLower() : flags.HasUpper();
}

bool Includes(FLRangeFlags flags, FLCompareOp end) {
  return Has(flags, end) && (end == kLowerEnd ? flags.LowerIncluded() : flags.UpperIncluded());
}

// The elements of an array, or the one value that is not an array.
std::span<FLValue> Members(FLValue& value) {
  return value.tag() == FLValueTag::kArray ? std::span(value.elements()) : std::span(&value, 1);
}

// The first of those that reach furthest. A range is put in order.
FLValue& Outermost(std::span<FLValue> members, FLCompareOp end, bool case_sensitive) {
  FLValue* best = &members.front();
  for (FLValue& member : members.subspan(1)) {
    if (CompareValues(member, end, *best, case_sensitive).value_or(false)) best = &member;
  }
  if (IsRange(*best)) NormalizeRange(*best, case_sensitive);
  return *best;
}

// A value that has been compared comes back as the comparison saw it.
void ReduceAsCompared(FLValue& value) {
  if (IsScaledTag(value.tag())) value.SetNumber(RoundTo15SignificantDigits(value.number()), value.tag());
  if (value.tag() == FLValueTag::kString) value.text().resize(TrimRightWhiteSpace(value.text()).size());
}

template <FLCompareOp End>
bool HasBound(FLCall& call) {
  const std::span<FLValue> ranges = Members(call[0]);
  if (!std::all_of(ranges.begin(), ranges.end(), IsRange)) return call.RaiseTypeError();
  return call.ReturnBoolean(std::all_of(ranges.begin(), ranges.end(),
                                        [](const FLValue& range) { return Has(range.flags(), End); }));
}

template <FLCompareOp End>
bool IncludesBound(FLCall& call) {
  const std::span<FLValue> ranges = Members(call[0]);
  if (ranges.empty()) return call.ReturnBoolean(true);
  if (!IsRange(ranges.front())) return call.RaiseTypeError();
  return call.ReturnBoolean(Includes(Outermost(ranges, End, call.case_sensitive()).flags(), End));
}

// An open side gives its placeholder.
template <FLCompareOp End>
bool Extreme(FLCall& call) {
  if (call[0].tag() != FLValueTag::kArray && !IsRange(call[0])) return call.RaiseTypeError();
  const std::span<FLValue> members = Members(call[0]);
  if (members.empty()) return call.RaiseError(FLRuntimeError::kInvalidArraySize);

  FLValue* result = &Outermost(members, End, call.case_sensitive());
  bool compared = members.size() > 1;
  if (IsRange(*result)) {
    compared = compared || (result->flags().HasLower() && result->flags().HasUpper());
    result = End == kLowerEnd ? &result->lower() : &result->upper();
  }
  if (compared) ReduceAsCompared(*result);
  return call.ReturnPart(*result);
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kHasLowerBound, HasBound<kLowerEnd>},
    {FLFunctionId::kHasUpperBound, HasBound<kUpperEnd>},
    {FLFunctionId::kIncludesLowerBound, IncludesBound<kLowerEnd>},
    {FLFunctionId::kIncludesUpperBound, IncludesBound<kUpperEnd>},
    {FLFunctionId::kMinimum, Extreme<kLowerEnd>},
    {FLFunctionId::kMaximum, Extreme<kUpperEnd>},
};

}  // namespace

FLFunctionFamily RangeFunctions() { return kFunctions; }

}  // namespace dictdriver
