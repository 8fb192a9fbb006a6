#include "formula/compiler/folder/simplification.h"

#include <utility>

#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

bool Is(const NodePtr& node, bool truth) {
  return node->IsLiteral(FLValueTag::kBoolean) && node->value().boolean() == truth;
}

void ReplaceByTrue(NodePtr& slot) { slot = NewLiteral(FLValue::Boolean(true), slot->span); }

// A formula that only assigns a local variable and reads it, as most Basic ones do, needs no variable.
void DropResultVariable(NodePtr& tree) {
  if (tree->kind != kSequence || tree->first->kind != kAssignment || tree->second->kind != kVariableValue)
    return;
  const FLVariable& assigned = tree->first->first->variable();
  if (assigned.scope == FLVariableScope::kLocal &&
      assigned.handle == tree->second->first->variable().handle) {
    tree = std::move(tree->first->second);
  }
}

// `neutral` is the operand that leaves the outcome to the other one.
void DropNeutralOperand(NodePtr& slot, bool neutral) {
  if (Is(slot->first, neutral)) {
    slot = std::move(slot->second);
  } else if (Is(slot->second, neutral)) {
    slot = std::move(slot->first);
  }
}

// A literal on the right never decides, because the left operand still has to be evaluated.
void SimplifyShortCircuit(NodePtr& slot, bool decisive) {
  if (Is(slot->first, decisive)) {
    slot = std::move(slot->first);
  } else {
    DropNeutralOperand(slot, !decisive);
  }
}

void SimplifyImplication(NodePtr& slot) {
  if (Is(slot->first, false)) {
    ReplaceByTrue(slot);
  } else if (Is(slot->first, true)) {
    slot = std::move(slot->second);
  }
}

void TakeBranch(NodePtr& conditional, bool condition) {
  FLParseNode& branches = *conditional->second;
  conditional = std::move(condition ? branches.first : branches.second);
}

// Whether this is a case of a `select` with literal labels, whose tested value is a node of that kind.
bool IsLiteralCase(const FLParseNode& node, FLNodeKind selector_use) {
  if (node.kind != kIf || node.first->kind != kIn) return false;
  const FLParseNode& tested = *node.first->first;
  return tested.kind == selector_use && tested.first->variable().role == FLVariable::Role::kSelector &&
         node.first->second->IsConstant();
}

// Decides the cases of a `select` over a literal, from the first on and for as long as their labels allow.
void FoldSelect(NodePtr& slot, const ConstantEvaluator& evaluate) {
  NodePtr assignment = std::move(slot->first->first);
  const FLVariable& selector = assignment->first->variable();
  do {
    slot->first->first = assignment->second->CloneLeaf();
    evaluate(slot->first);
    const bool matches = Is(slot->first, true);
    TakeBranch(slot, matches);
    if (matches) return;
  } while (IsLiteralCase(*slot, kVariableValue) && &slot->first->first->first->variable() == &selector);

  // The cases that are left still read the selector.
  if (SkipConversions(*slot).kind == kIf) {
    slot = JoinStatements(std::move(assignment), std::move(slot));
    slot->type = slot->second->type;
  }
}

void SimplifyIf(NodePtr& slot, const ConstantEvaluator& evaluate) {
  if (slot->first->IsLiteral()) {
    TakeBranch(slot, Is(slot->first, true));
  } else if (IsLiteralCase(*slot, kAssignment) && slot->first->first->second->IsLiteral()) {
    FoldSelect(slot, evaluate);
  }
}

bool NeverRuns(const FLParseNode& for_loop) {
  const std::vector<const FLParseNode*> header = ListElements(for_loop.first);
  const FLParseNode& start = *header[0]->second;
  const FLParseNode& limit = *header[1];
  const FLParseNode& step = *header[2];
  for (const FLParseNode* part : {&start, &limit, &step}) {
    if (!part->IsLiteral(FLValueTag::kNumber)) return false;
  }
  const double first = start.value().number();
  return step.value().number() < 0 ? first < limit.value().number() : first > limit.value().number();
}

void Simplify(NodePtr& slot, const ConstantEvaluator& evaluate) {
  switch (slot->kind) {
    case kAnd: return SimplifyShortCircuit(slot, false);
    case kOr: return SimplifyShortCircuit(slot, true);
    case kXor: return DropNeutralOperand(slot, false);
    case kEqv: return DropNeutralOperand(slot, true);
    case kImp: return SimplifyImplication(slot);
    case kIf: return SimplifyIf(slot, evaluate);
    case kFor:
      if (NeverRuns(*slot)) ReplaceByTrue(slot);
      return;
    case kWhileLoop:
    case kWendLoop:
      if (Is(slot->first, false)) ReplaceByTrue(slot);
      return;
    default: return;
  }
}

}  // namespace

void SimplifyStatements(NodePtr& tree, const ConstantEvaluator& evaluate) {
  DropResultVariable(tree);
  ForEachNode(tree, [&evaluate](NodePtr& slot) { Simplify(slot, evaluate); });
}

}  // namespace dictdriver
