#include "formula/core/variable_list.h"

#include <algorithm>
#include <utility>

#include "tolib/text_compare.h"

namespace dictdriver {

class FormulaVariable final : public FLVariableHandle {
 public:
  FormulaVariable(FormulaVariableList& list, size_t index, TextView name, FLValueType type,
                  FLVariableScope scope, const FLHostFormula* owner)
      : list_(list), index_(index), name_(name), type_(type), scope_(scope), owner_(owner) {}

  const CString& GetName() const override { return name_; }
  void SetName(TextView name) override {
    CString copy(name);
    list_.Rename(*this, name);
    name_ = std::move(copy);
  }
  FLValueType GetValueType() const override { return type_; }
  FLVariableScope GetScope() const override { return scope_; }
  size_t GetIndex() const override { return index_; }

  uint32_t GetUseCount() const override { return uses_; }
  void AddUse() override { ++uses_; }
  void ReleaseUse() override { --uses_; }

  bool IsVisibleAs(FLVariableScope scope, const FLHostFormula* formula) const {
    return scope_ == scope && (scope != FLVariableScope::kLocal || owner_ == formula);
  }

 private:
  FormulaVariableList& list_;
  size_t index_;
  CString name_;
  FLValueType type_;
  FLVariableScope scope_;
  const FLHostFormula* owner_;
  uint32_t uses_ = 0;
};

bool FormulaVariableList::NameOrder::operator()(TextView left, TextView right) const {
  return CompareTextNoCase(left, right) < 0;
}

FormulaVariableList::FormulaVariableList() = default;

FormulaVariableList::~FormulaVariableList() = default;

FLVariableHandle* FormulaVariableList::GetVariableHandle(TextView name, FLVariableScope scope,
                                                         const FLHostFormula* formula) {
  const auto [first, last] = by_name_.equal_range(name);
  const auto found =
      std::find_if(first, last, [&](const auto& entry) { return entry.second->IsVisibleAs(scope, formula); });
  return found == last ? nullptr : found->second;
}

FLVariableHandle* FormulaVariableList::DeclareVariable(TextView name, FLValueType type, FLVariableScope scope,
                                                       const FLHostFormula* formula) {
  variables_.push_back(
      std::make_unique<FormulaVariable>(*this, variables_.size(), name, type, scope, formula));
  return by_name_.emplace(name, variables_.back().get())->second;
}

bool FormulaVariableList::HasSharedOrGlobalName(TextView name) const {
  const auto [first, last] = by_name_.equal_range(name);
  return std::any_of(first, last,
                     [](const auto& entry) { return entry.second->GetScope() != FLVariableScope::kLocal; });
}

void FormulaVariableList::Rename(FormulaVariable& variable, TextView name) {
  const auto [first, last] = by_name_.equal_range(variable.GetName());
  const auto old_entry =
      std::find_if(first, last, [&](const auto& entry) { return entry.second == &variable; });
  by_name_.emplace(name, &variable);
  by_name_.erase(old_entry);
}

}  // namespace dictdriver
