#pragma once

#include <deque>

#include "formula/core/variable_store.h"

namespace dictdriver {

// The values of the variables of one FormulaVariableList. It never refers back to the variables, so either
// may be destroyed first.
class FormulaVariableValues final : public FLVariableValueStore {
 public:
  void DropValue(const FLVariableHandle& variable) override;
  FLVariableHolder* GetVariable(const FLVariableHandle& variable) override;
  FLVariableHolder* SetVariable(const FLVariableHandle& variable) override { return GetVariable(variable); }

  void ClearValues() { holders_.clear(); }

 private:
  std::deque<FLVariableHolder> holders_;  // by variable index; growing leaves the holders where they are
};

}  // namespace dictdriver
