#include "driver/trees/join_tree.h"

#include <utility>

namespace dictdriver::driver {

TreeStatus JoinTreeNode::SetTable(const DbTableInfo* table) {
  const TreeStatus status = BecomeLeaf();
  if (status == TreeStatus::kOk) table_ = table;
  return status;
}

TreeStatus JoinTreeNode::AddLeaf(Side side, const DbTableInfo* table) {
  auto leaf = std::make_unique<JoinTreeNode>();
  leaf->SetTable(table);
  return SetChild(side, std::move(leaf));
}

TreeStatus JoinTreeNode::SetCondition(std::unique_ptr<ConditionTreeNode> condition) {
  if (GetKind() != TreeNodeKind::kBranch) return TreeStatus::kBadJoinNode;
  condition_ = std::move(condition);
  return TreeStatus::kOk;
}

JoinTreeNode::ChildKind JoinTreeNode::GetChildKind(Side side) const {
  if (GetKind() != TreeNodeKind::kBranch) return ChildKind::kParentIsNoJoin;
  const JoinTreeNode* child = GetChild(side);
  if (!child || child->GetKind() == TreeNodeKind::kNew) return ChildKind::kNone;
  return child->GetKind() == TreeNodeKind::kBranch ? ChildKind::kJoin : ChildKind::kLeaf;
}

JoinTreeNode* JoinTreeNode::NextLeaf() {
  return NextNodeIf([](const JoinTreeNode& node) { return node.GetKind() == TreeNodeKind::kLeaf; });
}

std::unique_ptr<JoinTreeNode> JoinTreeNode::CopyWithoutChildren() const {
  auto copy = std::make_unique<JoinTreeNode>();
  copy->table_ = table_;
  copy->name_ = name_;
  if (condition_) copy->condition_ = condition_->Clone();
  copy->user_data_ = user_data_;
  return copy;
}

}  // namespace dictdriver::driver
