#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "formula/core/variable_store.h"

namespace dictdriver {

class FormulaVariable;

// The variables that the formulas of one environment declare. None is destroyed before the list.
class FormulaVariableList final : public FLVariableStore {
 public:
  FormulaVariableList();
  FormulaVariableList(const FormulaVariableList&) = delete;
  FormulaVariableList& operator=(const FormulaVariableList&) = delete;
  ~FormulaVariableList() override;

  FLVariableHandle* GetVariableHandle(TextView name, FLVariableScope scope,
                                      const FLHostFormula* formula) override;
  FLVariableHandle* DeclareVariable(TextView name, FLValueType type, FLVariableScope scope,
                                    const FLHostFormula* formula) override;
  bool HasSharedOrGlobalName(TextView name) const override;

 private:
  friend class FormulaVariable;

  // The name's collation key, the scope, and the address of a Local variable's formula.
  using Key = std::tuple<std::string, FLVariableScope, uintptr_t>;
  using Index = std::multimap<Key, FormulaVariable*>;

  static Key KeyOf(TextView name, FLVariableScope scope, const FLHostFormula* formula);

  std::vector<std::unique_ptr<FormulaVariable>> variables_;
  Index index_;
};

}  // namespace dictdriver
