#pragma once

#include <cstdint>
#include <memory>

#include "dictdriver/query_codes.h"
#include "driver/records/layouts.h"
#include "driver/trees/tree_node.h"

namespace dictdriver::driver {

// The condition of a join: operators over fields and constants.
class ConditionTreeNode : public TreeNode<ConditionTreeNode, TreeStatus::kBadConditionNode> {
 public:
  static constexpr uint32_t kDefaultOperator = 4096;

  enum class ChildKind : uint32_t { kOperator, kField, kConstant, kNone, kParentIsNoOperator };

  // A DbLinkOperator is a comparison; the other codes are the caller's.
  explicit ConditionTreeNode(uint32_t operator_code = kDefaultOperator) : operator_code_(operator_code) {}

  uint32_t GetOperator() const { return operator_code_; }
  void SetOperator(uint32_t code) { operator_code_ = code; }
  bool IsComparison() const;

  // Null unless this is a leaf.
  const DbValue* GetOperand() const { return operand_.get(); }
  // Makes this node a leaf, with a copy of a scalar or of a field.
  TreeStatus SetOperand(const DbValue* operand);
  TreeStatus AddOperand(Side side, const DbValue* operand);

  const CString& GetText() const { return text_; }
  void SetText(TextView text) { text_ = text; }
  // In the whole tree.
  void ClearTexts();

  ChildKind GetChildKind(Side side) const;
  // A step of the walk.
  ConditionTreeNode* NextComparison();
  // The field on that side of a comparison, or null.
  const DbFieldInfo* GetComparedField(Side side) const;

 private:
  friend TreeNode;
  std::unique_ptr<ConditionTreeNode> CopyWithoutChildren() const;

  uint32_t operator_code_;
  Owned<DbValue> operand_;
  CString text_;
};

}  // namespace dictdriver::driver
