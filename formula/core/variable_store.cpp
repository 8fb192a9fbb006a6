#include "formula/core/variable_store.h"

namespace dictdriver {

FLVariableUses::~FLVariableUses() {
  for (FLVariableHandle* variable : variables_) variable->ReleaseUse();
}

void FLVariableUses::Assign(std::span<FLVariableHandle* const> variables) {
  FLVariableUses previous;
  previous.variables_.assign(variables.begin(), variables.end());
  for (FLVariableHandle* variable : variables) variable->AddUse();
  variables_.swap(previous.variables_);
}

}  // namespace dictdriver
