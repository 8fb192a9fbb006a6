/*
 * Builds, copies, walks and destroys the nodes of the parse tree. Nodes own their children through
 * unique_ptr, while leaves share values and variable declarations through their payload. Lists and
 * statement sequences are binary nodes chained through `second`, which the list helpers unroll
 * into vectors. Walks over trees and chains are loops, so a very long formula cannot exhaust the
 * stack.
 */
#include "formula/compiler/parse_node.h"

#include <algorithm>
#include <utility>

#include "formula/core/scaled_number.h"

namespace dictdriver {

using enum FLNodeKind;

namespace {

// Rotates each first child up until there is none, so that no node dies with children. Needs neither stack
// nor memory.
void DeleteTree(NodePtr node) {
  // With A as the root, B its first child and D the second child of B, one round makes B the root,
  // A its second child and D the first child of A. Once a root has no first child, it is freed and
  // its second child takes over.
  while (node) {
    if (NodePtr child = std::move(node->first)) {
      // The second child has to move out of `child` before the next line overwrites that slot.
      node->first = std::move(child->second);
      child->second = std::move(node);
      node = std::move(child);
    } else {
      node = std::move(node->second);
    }
  }
}

// Integer is only another way to hold a Number, so both get the type kNumber. A range takes its
// type from its lower bound.
FLValueType TypeOfLiteral(const FLValue& value) {
  if (value.tag() == FLValueTag::kInteger) return FLValueType::kNumber;
  if (value.tag() == FLValueTag::kRange) return ToRangeType(TypeOfLiteral(value.lower()));
  return value.type();
}

}  // namespace

FLParseNode::~FLParseNode() {
  DeleteTree(std::move(first));
  DeleteTree(std::move(second));
}

// An array literal without elements counts as constant, but a conversion or a sign over a literal
// does not.
bool FLParseNode::IsConstant() const {
  if (kind != kArrayLiteral) return IsLiteral();
  return std::ranges::all_of(ListElements(first),
                             [](const FLParseNode* element) { return element->IsLiteral(); });
}

// Copying the payload copies pointers: the clone of a variable node refers to the same
// declaration, and a literal's value is shared, which works because it is const.
NodePtr FLParseNode::CloneLeaf() const {
  NodePtr copy = NewNode(kind, span);
  copy->type = type;
  copy->max_size = max_size;
  copy->payload = payload;
  return copy;
}

NodePtr FLParseNode::CloneTree() const {
  NodePtr root;
  // Pairs a node still to be copied with the slot its copy goes into. The slots lie inside heap
  // nodes or in `root`, so they stay valid while the vector grows.
  std::vector<std::pair<const FLParseNode*, NodePtr*>> pending = {{this, &root}};
  while (!pending.empty()) {
    const auto [source, slot] = pending.back();
    pending.pop_back();
    *slot = source->CloneLeaf();
    if (source->first) pending.emplace_back(source->first.get(), &(*slot)->first);
    if (source->second) pending.emplace_back(source->second.get(), &(*slot)->second);
  }
  return root;
}

NodePtr NewNode(FLNodeKind kind, SourceSpan span) { return std::make_unique<FLParseNode>(kind, span); }

NodePtr NewLiteral(FLValue value, SourceSpan span) {
  NodePtr node = NewNode(kLiteral, span);
  node->type = TypeOfLiteral(value);
  node->set_value(std::move(value));
  return node;
}

NodePtr NewVariable(std::shared_ptr<FLVariable> variable, SourceSpan span) {
  NodePtr node = NewNode(kVariable, span);
  // A snapshot: a type that the variable gets later does not change the type of this node.
  node->type = variable->type;
  node->payload = std::move(variable);
  return node;
}

NodePtr NewHostReference(FLHostObject& object, SourceSpan span) {
  NodePtr node = NewNode(kHostReference, span);
  node->payload = RefPtr<FLHostObject>(&object);
  return node;
}

NodePtr NewAlertReference(FLHostAlert& alert, SourceSpan span) {
  NodePtr node = NewNode(kAlertReference, span);
  node->payload = RefPtr<FLHostAlert>(&alert);
  return node;
}

NodePtr NewBinary(FLNodeKind kind, NodePtr first, NodePtr second) {
  // The span is read before the children move away, and neither of them may be null.
  NodePtr node = NewNode(kind, {first->span.start, second->span.end});
  node->first = std::move(first);
  node->second = std::move(second);
  return node;
}

NodePtr NewChain(FLNodeKind kind, std::vector<NodePtr> elements) {
  NodePtr chain;
  // Works from the back: a, b, c becomes kind(a, kind(b, c)), and a single element comes back
  // without any node of `kind` around it.
  for (; !elements.empty(); elements.pop_back()) {
    NodePtr& element = elements.back();
    chain = chain ? NewBinary(kind, std::move(element), std::move(chain)) : std::move(element);
  }
  return chain;
}

NodePtr JoinStatements(NodePtr earlier, NodePtr later) {
  if (!earlier) return later;
  if (!later) return earlier;
  return NewBinary(kSequence, std::move(earlier), std::move(later));
}

void WrapNode(NodePtr& slot, FLNodeKind kind, FLValueType type) {
  NodePtr node = NewNode(kind, slot->span);
  node->type = type;
  node->first = std::move(slot);
  slot = std::move(node);
}

// Returns the owning pointers, so that a caller can replace or wrap elements in place. The last
// slot is the `second` of the last kList, or `list` itself when there is only one element.
std::vector<NodePtr*> ListSlots(NodePtr& list) {
  std::vector<NodePtr*> slots;
  NodePtr* rest = &list;
  for (; *rest && (*rest)->kind == kList; rest = &(*rest)->second) slots.push_back(&(*rest)->first);
  if (*rest) slots.push_back(rest);
  return slots;
}

std::vector<const FLParseNode*> ListElements(const NodePtr& list) {
  std::vector<const FLParseNode*> elements;
  const FLParseNode* rest = list.get();
  for (; rest && rest->kind == kList; rest = rest->second.get()) elements.push_back(rest->first.get());
  if (rest) elements.push_back(rest);
  return elements;
}

NodePtr& LastStatement(NodePtr& slot) {
  NodePtr* last = &slot;
  while (*last && (*last)->kind == kSequence) last = &(*last)->second;
  return *last;
}

const FLParseNode& SkipConversions(const FLParseNode& node) {
  const FLParseNode* inner = &node;
  while (IsConversion(inner->kind)) inner = inner->first.get();
  return *inner;
}

FLVariable& ForCounter(const FLParseNode& loop) {
  // The first child of a kFor is the list of start, limit and step; the first element of that list
  // is the kForStart, which holds the variable.
  const FLParseNode& start = *loop.first->first;
  return start.first->variable();
}

FLVariable& ParameterVariable(const FLParseNode& parameter) {
  return parameter.kind == kOptional ? parameter.first->variable() : parameter.variable();
}

// The node's type stays kNumber; just the tag of the value changes. A literal that already holds
// an integer also answers false.
bool NumberToInteger(FLParseNode& node) {
  if (!node.IsLiteral(FLValueTag::kNumber)) return false;
  const std::optional<int32_t> integer = ScaledToInteger(node.value().number());
  if (integer) node.set_value(FLValue::Integer(*integer));
  return integer.has_value();
}

}  // namespace dictdriver
