#pragma once

#include <map>
#include <memory>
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

  struct NameOrder {
    using is_transparent = void;
    bool operator()(TextView left, TextView right) const;
  };

  void Rename(FormulaVariable& variable, TextView name);

  std::vector<std::unique_ptr<FormulaVariable>> variables_;
  std::multimap<CString, FormulaVariable*, NameOrder> by_name_;
};

}  // namespace dictdriver
