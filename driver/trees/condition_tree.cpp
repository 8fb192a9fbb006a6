#include "driver/trees/condition_tree.h"

#include <bit>
#include <utility>

#include "driver/values/value.h"

namespace dictdriver::driver {

bool ConditionTreeNode::IsComparison() const {
  return GetKind() == TreeNodeKind::kBranch && std::has_single_bit(operator_code_) &&
         operator_code_ >= DB_LINK_EQUAL && operator_code_ <= DB_LINK_GREATER_OR_EQUAL;
}

TreeStatus ConditionTreeNode::SetOperand(const DbValue* operand) {
  if (KindOf(operand) != DB_VALUE_SCALAR && KindOf(operand) != DB_VALUE_FIELD) return TreeStatus::kBadOperand;
  Owned<DbValue> copy = CopyRecord(operand);
  const TreeStatus status = BecomeLeaf();
  if (status == TreeStatus::kOk) operand_ = std::move(copy);
  return status;
}

TreeStatus ConditionTreeNode::AddOperand(Side side, const DbValue* operand) {
  auto leaf = std::make_unique<ConditionTreeNode>();
  const TreeStatus status = leaf->SetOperand(operand);
  return status == TreeStatus::kOk ? SetChild(side, std::move(leaf)) : status;
}

void ConditionTreeNode::ClearTexts() {
  GetRoot().ForEachNode([](ConditionTreeNode& node) { node.text_.clear(); });
}

ConditionTreeNode::ChildKind ConditionTreeNode::GetChildKind(Side side) const {
  if (GetKind() != TreeNodeKind::kBranch) return ChildKind::kParentIsNoOperator;
  const ConditionTreeNode* child = GetChild(side);
  if (!child || child->GetKind() == TreeNodeKind::kNew) return ChildKind::kNone;
  if (child->GetKind() == TreeNodeKind::kBranch) return ChildKind::kOperator;
  return KindOf(child->GetOperand()) == DB_VALUE_FIELD ? ChildKind::kField : ChildKind::kConstant;
}

ConditionTreeNode* ConditionTreeNode::NextComparison() {
  return NextNodeIf([](const ConditionTreeNode& node) { return node.IsComparison(); });
}

const DbFieldInfo* ConditionTreeNode::GetComparedField(Side side) const {
  if (!IsComparison() || GetChildKind(side) != ChildKind::kField) return nullptr;
  return PayloadOf<DbFieldInfo>(GetChild(side)->GetOperand());
}

std::unique_ptr<ConditionTreeNode> ConditionTreeNode::CopyWithoutChildren() const {
  auto copy = std::make_unique<ConditionTreeNode>(operator_code_);
  if (operand_) copy->operand_ = CopyRecord<DbValue>(operand_.get());
  copy->text_ = text_;
  return copy;
}

}  // namespace dictdriver::driver
