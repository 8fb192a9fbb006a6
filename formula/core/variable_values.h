#pragma once

#include <memory>
#include <vector>

#include "formula/core/variable_store.h"

namespace dictdriver {

// The values of the variables of one FormulaVariableList. It never refers back to the variables, so either
// may be destroyed first.
class FormulaVariableValues final : public FLVariableValueStore {
 public:
  // The values are paid for from `allowance`, if there is one, which must outlive them.
  explicit FormulaVariableValues(FLVariableAllowance* allowance) : allowance_(allowance) {}

  void DropValue(const FLVariableHandle& variable) override;
  FLVariableHolder* GetVariable(const FLVariableHandle& variable) override;
  FLVariableHolder* SetVariable(const FLVariableHandle& variable) override { return GetVariable(variable); }

  void ClearValues() { holders_.clear(); }

 private:
  FLVariableAllowance* allowance_;
  std::vector<std::unique_ptr<FLVariableHolder>> holders_;  // by variable index; null until first used
};

}  // namespace dictdriver
