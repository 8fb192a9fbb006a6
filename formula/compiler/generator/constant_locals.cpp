#include "formula/compiler/generator/constant_locals.h"

#include <set>
#include <vector>

#include "formula/compiler/generator/instructions.h"
#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

const FLVariable* VariableOf(const NodePtr& node) {
  if (!node || !std::holds_alternative<std::shared_ptr<FLVariable>>(node->payload)) return nullptr;
  return &node->variable();
}

// Every declaration of a name makes a variable of its own in the tree, while all of them share the one
// handle, and so the one slot, of the run.
const FLVariableHandle* HandleOf(const NodePtr& node) {
  const FLVariable* variable = VariableOf(node);
  return variable ? variable->handle : nullptr;
}

// The statements of the outermost sequence but the last, in order.
std::vector<const FLParseNode*> EarlierStatements(const NodePtr& tree) {
  std::vector<const FLParseNode*> statements;
  std::vector<const FLParseNode*> pending{tree.get()};
  while (!pending.empty()) {
    const FLParseNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (node->kind == kSequence) {
      pending.push_back(node->second.get());
      pending.push_back(node->first.get());
    } else {
      statements.push_back(node);
    }
  }
  if (!statements.empty()) statements.pop_back();
  return statements;
}

}  // namespace

ConstantLocals::ConstantLocals(NodePtr& tree) {
  for (const FLParseNode* statement : EarlierStatements(tree)) {
    const FLVariable* variable = VariableOf(statement->first);
    if (statement->kind != kAssignment || !variable || variable->scope != FLVariableScope::kLocal ||
        variable->role != FLVariable::Role::kPlain || !statement->second ||
        statement->second->kind != kArrayLiteral) {
      continue;
    }
    std::optional<FLValue> array = ConstantOf(*statement->second);
    if (!array || array->elements().empty() || array->type() != variable->type || !variable->handle) continue;
    // A second assignment, of this declaration or of another one, disqualifies the variable below.
    constants_.try_emplace(variable->handle, Constant{statement, std::move(*array)});
  }
  if (constants_.empty()) return;

  struct Mentions : TreeVisitor {
    std::map<const FLVariableHandle*, Constant>& constants;
    std::set<const FLVariableHandle*> assigned;

    bool Enter(FLParseNode& node) {
      Check(node, node.first, true);
      Check(node, node.second, false);
      return true;
    }
    void Check(const FLParseNode& parent, const NodePtr& child, bool is_first) {
      const FLVariableHandle* handle = HandleOf(child);
      const auto found = handle ? constants.find(handle) : constants.end();
      if (found == constants.end()) return;
      if (&parent == found->second.assignment && is_first) {
        assigned.insert(handle);
      } else if (!(parent.kind == kVariableSubscript && is_first && assigned.contains(handle) &&
                   !IsRangeType(parent.second->type))) {
        constants.erase(found);
      }
    }
  };
  WalkTree(tree, Mentions{{}, constants_, {}});
}

bool ConstantLocals::IsAssignment(const FLParseNode& node) const {
  if (node.kind != kAssignment) return false;
  const FLVariableHandle* handle = HandleOf(node.first);
  const auto found = handle ? constants_.find(handle) : constants_.end();
  return found != constants_.end() && found->second.assignment == &node;
}

const FLValue* ConstantLocals::ValueOf(const FLVariable& variable) const {
  const auto found = variable.handle ? constants_.find(variable.handle) : constants_.end();
  return found == constants_.end() ? nullptr : &found->second.value;
}

}  // namespace dictdriver
