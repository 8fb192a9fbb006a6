/*
 * Joins the tables of the function families into one array of bodies indexed by function id, and
 * runs a built-in function by looking its body up there and passing it a new FLCall.
 */
#include <array>

#include "formula/runtime/function_families.h"

namespace dictdriver {
namespace {

constexpr std::array kFamilies = {
    ChoiceFunctions,         HostFunctions,         MathFunctions,
    RangeFunctions,          StatisticsFunctions,   CalendarFunctions,
    DateConversionFunctions, CurrentDateFunctions,  RelativeDateRangeFunctions,
    AnnuityFunctions,        BondFunctions,         CashFlowFunctions,
    CouponFunctions,         DepreciationFunctions, DiscountFunctions,
    RateFunctions,           TextBuildingFunctions, CharacterFunctions,
    NumeralFunctions,        SubstringFunctions,    FormattingFunctions,
    UserFunctions,
};

using BodyTable = std::array<decltype(FLFunction::body), kFunctionIdCount>;

BodyTable JoinFamilies() {
  BodyTable bodies{};
  for (const auto family : kFamilies) {
    for (const FLFunction& function : family()) bodies[static_cast<size_t>(function.id)] = function.body;
  }
  return bodies;
}

}  // namespace

bool CallBuiltinFunction(FLRuntime& runtime, const FLCallSite& site) {
  // Built on the first call and kept from then on.
  static const BodyTable bodies = JoinFamilies();
  const auto index = static_cast<size_t>(site.id);
  // An id beyond the table, or one that no family lists and whose slot is therefore still null,
  // ends as an evaluation error.
  if (index >= bodies.size() || !bodies[index]) return runtime.RaiseError(FLRuntimeError::kEvaluationFailed);
  FLCall call(runtime, site);
  return bodies[index](call);
}

}  // namespace dictdriver
