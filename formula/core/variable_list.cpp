/*
 * Declares formula variables and finds them again by name. The list owns its variables in the
 * order of declaration, and a sorted index, whose keys all come from KeyOf, leads from name to
 * variable. Variables are not removed, so a variable's position stays valid for the store of
 * values.
 */
#include "formula/core/variable_list.h"

#include <utility>

#include "platform/collation.h"

namespace dictdriver {

class FormulaVariable final : public FLVariableHandle {
 public:
  // Runs before the list has grown, so the size is this variable's own position: 0 for the first.
  // The end iterator means that it has no index entry yet.
  FormulaVariable(FormulaVariableList& list, FLValueType type, FLVariableScope scope,
                  const FLHostFormula* owner)
      : list_(list),
        index_(list.variables_.size()),
        entry_(list.index_.end()),
        type_(type),
        scope_(scope),
        owner_(owner) {}

  const CString& GetName() const override { return name_; }
  // Makes the copy and the new entry, which may run out of memory, before erasing the old entry,
  // so that a failure leaves the variable findable by its old name.
  void SetName(TextView name) override {
    CString copy(name);
    const auto entry = list_.index_.emplace(FormulaVariableList::KeyOf(name, scope_, owner_), this);
    if (entry_ != list_.index_.end()) list_.index_.erase(entry_);
    entry_ = entry;
    name_ = std::move(copy);
  }
  FLValueType GetValueType() const override { return type_; }
  FLVariableScope GetScope() const override { return scope_; }
  size_t GetIndex() const override { return index_; }

  uint32_t GetUseCount() const override { return uses_; }
  void AddUse() override { ++uses_; }
  void ReleaseUse() override { --uses_; }

 private:
  FormulaVariableList& list_;
  size_t index_;
  FormulaVariableList::Index::iterator entry_;
  CString name_;
  FLValueType type_;
  FLVariableScope scope_;
  const FLHostFormula* owner_;
  uint32_t uses_ = 0;
};

FormulaVariableList::FormulaVariableList() = default;

FormulaVariableList::~FormulaVariableList() = default;

FLVariableHandle* FormulaVariableList::GetVariableHandle(TextView name, FLVariableScope scope,
                                                         const FLHostFormula* formula) {
  const Key key = KeyOf(name, scope, formula);
  // Equal keys stay in order of insertion, so of two variables with the same key the one indexed
  // first is found.
  const auto earliest = index_.lower_bound(key);
  return earliest != index_.end() && earliest->first == key ? earliest->second : nullptr;
}

FLVariableHandle* FormulaVariableList::DeclareVariable(TextView name, FLValueType type, FLVariableScope scope,
                                                       const FLHostFormula* formula) {
  FormulaVariable& variable =
      *variables_.emplace_back(std::make_unique<FormulaVariable>(*this, type, scope, formula));
  variable.SetName(name);
  return &variable;
}

bool FormulaVariableList::HasSharedOrGlobalName(TextView name) const {
  return index_.contains(KeyOf(name, FLVariableScope::kShared, nullptr)) ||
         index_.contains(KeyOf(name, FLVariableScope::kGlobal, nullptr));
}

FormulaVariableList::Key FormulaVariableList::KeyOf(TextView name, FLVariableScope scope,
                                                    const FLHostFormula* formula) {
  // Shared and Global keys carry 0 as owner, so that every formula finds the same variable.
  const uintptr_t owner = scope == FLVariableScope::kLocal ? reinterpret_cast<uintptr_t>(formula) : 0;
  return {platform::CollationKey(name, Case::kIgnore), scope, owner};
}

}  // namespace dictdriver
