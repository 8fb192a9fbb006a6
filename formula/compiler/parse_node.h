#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "formula/compiler/node_kind.h"
#include "formula/core/function_id.h"
#include "formula/core/host_formula.h"
#include "formula/core/value.h"
#include "formula/core/variable_store.h"
#include "platform/ref_ptr.h"

namespace dictdriver {

// Offsets into the formula's text; the end is exclusive.
struct SourceSpan {
  uint32_t start = 0;
  uint32_t end = 0;
};

// One declaration of a variable. Every node that names it shares it, so a type given late reaches them all.
struct FLVariable {
  enum class Role {
    kPlain,
    kResult,    // holds the value of a Basic formula
    kSelector,  // holds the tested value of a `select`
  };

  CString name;
  FLValueType type = FLValueType::kUndetermined;
  FLVariableScope scope = FLVariableScope::kLocal;
  Role role = Role::kPlain;
  FLVariableHandle* handle = nullptr;  // set by the registration pass
};

// What a function's name stands for.
struct FLCallee {
  FLFunctionId id = {};
  uint16_t user_function = 0;             // of kUserFunction
  RefPtr<FLHostFormula> custom_function;  // of kCustomFunction
};

class FLParseNode;
using NodePtr = std::unique_ptr<FLParseNode>;

// A token, or a node of the tree that the parsers build and the later passes rewrite in place.
//
// A tree is as deep as the longest chain in its formula. Nothing may recurse over one; see tree_walk.h.
class FLParseNode {
 public:
  // Only leaves have one. Each accessor below is for the kind that has that alternative. A value is held
  // apart because it is larger than all the rest of a node.
  using Payload = std::variant<std::monostate, std::shared_ptr<const FLValue>, std::shared_ptr<FLVariable>,
                               FLCallee, RefPtr<FLHostObject>, RefPtr<FLHostAlert>>;

  FLParseNode(FLNodeKind node_kind, SourceSpan node_span) : kind(node_kind), span(node_span) {}
  FLParseNode(const FLParseNode&) = delete;
  FLParseNode& operator=(const FLParseNode&) = delete;
  ~FLParseNode();

  const FLValue& value() const { return *std::get<std::shared_ptr<const FLValue>>(payload); }
  void set_value(FLValue value) { payload = std::make_shared<const FLValue>(std::move(value)); }
  FLVariable& variable() const { return *std::get<std::shared_ptr<FLVariable>>(payload); }
  const FLCallee& callee() const { return std::get<FLCallee>(payload); }
  FLHostObject& object() const { return *std::get<RefPtr<FLHostObject>>(payload); }
  FLHostAlert& alert() const { return *std::get<RefPtr<FLHostAlert>>(payload); }

  bool IsLiteral() const { return kind == FLNodeKind::kLiteral; }
  bool IsLiteral(FLValueTag tag) const { return IsLiteral() && value().tag() == tag; }
  // A literal, or an array literal of literals.
  bool IsConstant() const;

  void SwapChildren() { first.swap(second); }

  NodePtr CloneLeaf() const;
  NodePtr CloneTree() const;

  FLNodeKind kind;
  FLValueType type = FLValueType::kNone;
  SourceSpan span;
  uint32_t max_size = 0;  // of a text or an array's texts, in bytes with the terminator; 0 until estimated
  NodePtr first;
  NodePtr second;
  Payload payload;
};

NodePtr NewNode(FLNodeKind kind, SourceSpan span);
// A simple value or a range.
NodePtr NewLiteral(FLValue value, SourceSpan span);
NodePtr NewVariable(std::shared_ptr<FLVariable> variable, SourceSpan span);
NodePtr NewHostReference(FLHostObject& object, SourceSpan span);
NodePtr NewAlertReference(FLHostAlert& alert, SourceSpan span);

// Spans both children.
NodePtr NewBinary(FLNodeKind kind, NodePtr first, NodePtr second);
// Nests to the right, with the last element bare. Null without elements.
NodePtr NewChain(FLNodeKind kind, std::vector<NodePtr> elements);
// Either may be null.
NodePtr JoinStatements(NodePtr earlier, NodePtr later);
// Puts a new node over the one in `slot`, with the same span.
void WrapNode(NodePtr& slot, FLNodeKind kind, FLValueType type = FLValueType::kNone);

// The elements of a list. Null is the empty list, and any node but a kList a list of one.
std::vector<NodePtr*> ListSlots(NodePtr& list);
std::vector<const FLParseNode*> ListElements(const NodePtr& list);

// The slot of the statement that gives a sequence its value; for any other node `slot` itself.
NodePtr& LastStatement(NodePtr& slot);
const FLParseNode& SkipConversions(const FLParseNode& node);
// The variable that a kFor counts with.
FLVariable& ForCounter(const FLParseNode& loop);
// The variable of a custom function's parameter, optional or not.
FLVariable& ParameterVariable(const FLParseNode& parameter);

// Whether `max_size` means anything for a node of that type.
constexpr bool HasTextSize(FLValueType type) {
  return type == FLValueType::kString || type == FLValueType::kStringArray;
}

// Turns a Number literal with a whole value into an integer literal. False when the node is no such literal.
bool NumberToInteger(FLParseNode& node);

}  // namespace dictdriver
