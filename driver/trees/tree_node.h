// What the join tree and the condition tree have in common: nodes with two children and a parent, and a walk
// that keeps its place in the nodes themselves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace dictdriver::driver {

enum class TreeStatus : uint32_t {
  kOk = 0,
  kBadJoinNode = 801,  // of the wrong kind, or the child is set already
  kBadConditionNode = 802,
  kBadOperand = 803,
};

enum class Side : uint8_t { kLeft, kRight };

enum class TreeNodeKind : uint32_t {
  kBranch = 0,  // a join, or an operator
  kLeaf = 1,    // a table, or an operand
  kNew = 2,     // not yet either
};

// `Node` derives from this. It answers `kRefusal` to an operation that does not suit its kind.
template <typename Node, TreeStatus kRefusal>
class TreeNode {
 public:
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  // A deep copy, which is a root and has not been walked.
  std::unique_ptr<Node> Clone() const {
    std::unique_ptr<Node> copy = static_cast<const Node*>(this)->CopyWithoutChildren();
    for (const Side side : {Side::kLeft, Side::kRight}) {
      if (const Node* child = GetChild(side)) copy->SetChild(side, child->Clone());
    }
    copy->kind_ = kind_;
    return copy;
  }

  TreeNodeKind GetKind() const { return kind_; }
  Node* GetParent() const { return parent_; }
  Node* GetChild(Side side) const { return children_[static_cast<size_t>(side)].get(); }

  Node& GetRoot() {
    Node* node = self();
    while (node->parent_) node = node->parent_;
    return *node;
  }

  // Makes this node a branch.
  TreeStatus SetChild(Side side, std::unique_ptr<Node> child) {
    if (kind_ == TreeNodeKind::kLeaf || !child || GetChild(side)) return kRefusal;
    kind_ = TreeNodeKind::kBranch;
    child->parent_ = self();
    children_[static_cast<size_t>(side)] = std::move(child);
    return TreeStatus::kOk;
  }

  // The side of `ancestor` on which this node hangs. Nothing when it is no ancestor.
  std::optional<Side> SideBelow(const Node& ancestor) const {
    for (const TreeNode* node = this; node->parent_; node = node->parent_) {
      if (node->parent_ == &ancestor)
        return ancestor.GetChild(Side::kLeft) == node ? Side::kLeft : Side::kRight;
    }
    return std::nullopt;
  }

  // The next node of the whole tree, children before their parent; null once all have been visited. Begin at
  // the root, and go on from there or from the last answer.
  Node* NextNode() {
    Node* node = self();
    while (node && node->visited_) node = node->parent_;
    if (!node) return nullptr;
    while (Node* child = node->FirstUnvisitedChild()) node = child;
    node->visited_ = true;
    return node;
  }

  // Lets the walk begin again.
  void ClearVisits() {
    GetRoot().ForEachNode([](Node& node) { node.visited_ = false; });
  }

 protected:
  TreeNode() = default;
  ~TreeNode() = default;

  TreeStatus BecomeLeaf() {
    if (kind_ == TreeNodeKind::kBranch) return kRefusal;
    kind_ = TreeNodeKind::kLeaf;
    return TreeStatus::kOk;
  }

  template <typename Predicate>
  Node* NextNodeIf(Predicate matches) {
    Node* node = NextNode();
    while (node && !matches(*node)) node = node->NextNode();
    return node;
  }

  template <typename Visit>
  void ForEachNode(Visit visit) {
    visit(*self());
    for (const auto& child : children_) {
      if (child) child->ForEachNode(visit);
    }
  }

 private:
  Node* self() { return static_cast<Node*>(this); }

  Node* FirstUnvisitedChild() const {
    for (const auto& child : children_) {
      if (child && !child->visited_) return child.get();
    }
    return nullptr;
  }

  std::array<std::unique_ptr<Node>, 2> children_;
  Node* parent_ = nullptr;
  TreeNodeKind kind_ = TreeNodeKind::kNew;
  bool visited_ = false;
};

}  // namespace dictdriver::driver
