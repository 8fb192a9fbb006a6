#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "dictdriver/catalogue.h"
#include "driver/trees/condition_tree.h"

namespace dictdriver::driver {

// Tables, joined two at a time.
class JoinTreeNode : public TreeNode<JoinTreeNode, TreeStatus::kBadJoinNode> {
 public:
  enum class ChildKind : uint32_t { kJoin, kLeaf, kNone, kParentIsNoJoin };

  // Carried for the caller.
  struct UserData {
    std::array<uint32_t, 2> values{};
    bool flag = false;
  };

  UserData& user_data() { return user_data_; }
  const CString& GetName() const { return name_; }
  void SetName(TextView name) { name_ = name; }

  // Null unless this is a leaf. The table stays the caller's.
  const DbTableInfo* GetTable() const { return table_; }
  // Makes this node a leaf.
  TreeStatus SetTable(const DbTableInfo* table);
  TreeStatus AddLeaf(Side side, const DbTableInfo* table);

  // Only a join has one.
  ConditionTreeNode* GetCondition() const { return condition_.get(); }
  TreeStatus SetCondition(std::unique_ptr<ConditionTreeNode> condition);

  ChildKind GetChildKind(Side side) const;
  // A step of the walk, which meets the tables from left to right.
  JoinTreeNode* NextLeaf();

 private:
  friend TreeNode;
  std::unique_ptr<JoinTreeNode> CopyWithoutChildren() const;

  const DbTableInfo* table_ = nullptr;
  CString name_;
  std::unique_ptr<ConditionTreeNode> condition_;
  UserData user_data_;
};

}  // namespace dictdriver::driver
