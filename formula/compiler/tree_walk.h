// A tree is as deep as the longest chain in its formula, so nothing may recurse over one. This is the walk
// that the passes use instead.
#pragma once

#include <vector>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// The hooks of WalkTree, for a pass to hide those that it needs.
struct TreeVisitor {
  // Before the node's children. False skips them, and Between, but not Leave.
  bool Enter(FLParseNode&) { return true; }
  // After the first child and before the second, whether or not they exist.
  void Between(FLParseNode&) {}
  // After the children. May replace the node in `slot`; the replacement is not visited.
  void Leave(NodePtr& /*slot*/) {}
};

// Visits the nodes of `root` depth first, in the order of the text.
template <typename Visitor>
void WalkTree(NodePtr& root, Visitor&& visitor) {
  enum class Stage { kEnter, kBetween, kLeave };
  struct Frame {
    NodePtr* slot;
    Stage stage = Stage::kEnter;
  };

  std::vector<Frame> path;
  const auto descend = [&path](NodePtr& slot) {
    if (slot) path.push_back({&slot});
  };
  descend(root);
  while (!path.empty()) {
    Frame& frame = path.back();
    NodePtr& node = *frame.slot;
    if (frame.stage == Stage::kEnter && visitor.Enter(*node)) {
      frame.stage = Stage::kBetween;
      descend(node->first);
    } else if (frame.stage == Stage::kBetween) {
      visitor.Between(*node);
      frame.stage = Stage::kLeave;
      descend(node->second);
    } else {
      path.pop_back();
      visitor.Leave(node);
    }
  }
}

// Calls `visit` with the slot of each node, children before their parent. It may replace the node.
template <typename Function>
void ForEachNode(NodePtr& root, Function visit) {
  struct Visitor : TreeVisitor {
    Function& function;
    void Leave(NodePtr& slot) { function(slot); }
  };
  WalkTree(root, Visitor{{}, visit});
}

}  // namespace dictdriver
