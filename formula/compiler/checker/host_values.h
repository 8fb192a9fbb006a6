// The checks of what only the host can answer: references, and the functions of the record, the attribute,
// the grid, special fields and alerts.
#pragma once

#include "formula/compiler/checker/call_site.h"
#include "formula/compiler/compilation.h"

namespace dictdriver {

bool IsBlobReference(const FLParseNode& node);

// Gives a reference the type of its object. A formula is compiled first, if it has to be.
void CheckHostReference(FLCompilation& compilation, FLParseNode& reference);

constexpr bool IsHostFunction(FLFunctionId id) {
  return id <= FLFunctionId::kDrillDownGroupLevel ||
         IsBetween(id, FLFunctionId::kDefaultAttribute, FLFunctionId::kAlertMessage);
}

// For a call of one of those that has met its signature.
void CheckHostCall(FLCompilation& compilation, const CallSite& call);

// Fails unless the formula has a current field and a grid.
DictionaryFormulaInterface& RequireContextValues(FLHostFormula& formula, const CallSite& call);

// Replaces the call by a reference, still without a type, to the host's special field.
void CheckSpecialFieldCall(FLHostEnvironment& environment, const CallSite& call);

}  // namespace dictdriver
