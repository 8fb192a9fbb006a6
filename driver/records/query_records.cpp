#include "driver/records/query_records.h"

#include <utility>

#include "driver/trees/join_tree.h"

namespace dictdriver::driver {
namespace {

using Node = DbConditionNode;
using Query = DbQueryDefinition;

void DescribeRecords(auto& parts) {
  parts.List(&Query::tableCount, &Query::tables);
  parts.List(&Query::fieldCount, &Query::fields);
  parts.Own(&Query::firstCondition, &Query::secondCondition);
  parts.List(&Query::flaggedFieldCount, &Query::flaggedFields);
  parts.List(&Query::plainFieldCount, &Query::plainFields);
  parts.List(&Query::parameterCount, &Query::parameters);
  parts.List(&Query::parameterCount, &Query::parameterValues);
  parts.Plain(&Query::flag60);
}

}  // namespace

void Layout<Node>::Describe(RecordCopier<Node>& parts) {
  parts.Plain(&Node::nodeKind);
  const DbNodeKind kind = parts.target().nodeKind;
  if (kind == DB_NODE_AND || kind == DB_NODE_OR) parts.List(&Node::childCount, &Node::children);
  if (kind == DB_NODE_LEAF) parts.Own(&Node::condition);
}

void Layout<Node>::Describe(RecordDestroyer<Node>& parts) noexcept {
  parts.List(&Node::childCount, &Node::children);
  parts.Own(&Node::condition);
}

void Layout<Query>::Describe(RecordCopier<Query>& parts) {
  DescribeRecords(parts);
  if (const auto* joins = static_cast<const JoinTreeNode*>(Member(parts.source(), &Query::linkTree))) {
    parts.target().linkTree = joins->Clone().release();
  }
}

void Layout<Query>::Describe(RecordDestroyer<Query>& parts) noexcept {
  DescribeRecords(parts);
  delete static_cast<JoinTreeNode*>(parts.target().linkTree);
}

void AddChild(Node& node, Owned<Node> child) {
  Require(child != nullptr);
  Append(node.childCount, node.children, std::move(child));
}

void Combine(Node& node, const Node* other, DbNodeKind kind) {
  // Copied first, since `other` may be the node itself or a part of it.
  Owned<Node> added = CopyRecord(&Required(other));
  if (node.nodeKind != kind) {
    Owned<Node> combination = NewRecord<Node>();
    combination->nodeKind = kind;
    AddChild(*combination, NewRecord<Node>());
    std::swap(node, *combination->children[0]);
    std::swap(node, *combination);
  }
  if (added->nodeKind != kind) return AddChild(node, std::move(added));
  for (Node*& child : std::span(added->children, added->childCount)) {
    AddChild(node, Owned<Node>(std::exchange(child, nullptr)));
  }
}

}  // namespace dictdriver::driver
