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
    if (!array || array->elements().empty() || array->type() != variable->type) continue;
    // A second assignment disqualifies the variable below.
    constants_.try_emplace(variable, Constant{statement, std::move(*array)});
  }
  if (constants_.empty()) return;

  struct Mentions : TreeVisitor {
    std::map<const FLVariable*, Constant>& constants;
    std::set<const FLVariable*> assigned;

    bool Enter(FLParseNode& node) {
      Check(node, node.first, true);
      Check(node, node.second, false);
      return true;
    }
    void Check(const FLParseNode& parent, const NodePtr& child, bool is_first) {
      const FLVariable* variable = VariableOf(child);
      const auto found = variable ? constants.find(variable) : constants.end();
      if (found == constants.end()) return;
      if (&parent == found->second.assignment && is_first) {
        assigned.insert(variable);
      } else if (!(parent.kind == kVariableSubscript && is_first && assigned.contains(variable) &&
                   !IsRangeType(parent.second->type))) {
        constants.erase(found);
      }
    }
  };
  WalkTree(tree, Mentions{{}, constants_, {}});
}

bool ConstantLocals::IsAssignment(const FLParseNode& node) const {
  if (node.kind != kAssignment) return false;
  const FLVariable* variable = VariableOf(node.first);
  const auto found = variable ? constants_.find(variable) : constants_.end();
  return found != constants_.end() && found->second.assignment == &node;
}

const FLValue* ConstantLocals::ValueOf(const FLVariable& variable) const {
  const auto found = constants_.find(&variable);
  return found == constants_.end() ? nullptr : &found->second.value;
}

}  // namespace dictdriver
