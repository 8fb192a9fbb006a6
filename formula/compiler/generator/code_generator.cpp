// Control flow. What a node without any comes to is in instructions.cpp.
#include "formula/compiler/generator/code_generator.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/generator/constant_locals.h"
#include "formula/compiler/generator/instructions.h"
#include "formula/compiler/generator/plain_code.h"
#include "formula/compiler/generator/superinstructions.h"
#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;
using Op = FLOpcode;

// The counter, the limit and the step.
constexpr size_t kForLoopValues = 3;

class CodeGenerator {
 public:
  CodeGenerator(FLSyntax syntax, const ConstantLocals& constant_locals, FLCodeBlock& code)
      : syntax_(syntax), constant_locals_(constant_locals), code_(code) {}

  bool Enter(FLParseNode& node) {
    // The branches of an if whose value nobody takes leave none either.
    const bool unused =
        (node.kind == kIf && IsUnused(node)) || (node.kind == kBranches && open_.back().unused);
    OpenNode& open = open_.emplace_back(OpenNode{.depth = depth_, .top = code_.size(), .unused = unused});
    if (IsLoop(node) && fuses_) ++open_loops_;
    if (IsInlineOperand(node)) return false;
    if (constant_locals_.IsAssignment(node) && IsUnused(node)) {
      open.stores_nothing = true;
      return false;
    }
    if (IsUnused(node) && (UpdateInPlace(node) || StoreOperation(node))) absorbed_.insert(node.second.get());
    if (node.kind == kBranches && unused) BeginBranch(node.first);
    if (node.kind == kSequence || node.kind == kDoLoop) BeginStatement(node.first);
    if (node.kind == kDoLoop) loop_exits_.push_back({depth_});
    if (node.kind == kArrayLiteral) {
      if (std::optional<FLValue> array = ConstantOf(node)) {
        PutAside(open, std::move(*array));
        return false;
      }
    } else if (std::optional<FLValue> right =
                   node.second && IsLiteralNode(*node.second) ? ConstantOf(*node.second) : std::nullopt;
               right && (IsComparisonNode(node) || (node.kind == kAssignment && IsUnused(node) && fuses_))) {
      PutAside(open, std::move(*right));
      inline_operands_.push_back(node.second.get());
    }
    if (const FLParseNode* condition = ConditionOf(node)) {
      open.condition = FuseCondition(
          *condition, node.kind == kWhileLoop || node.kind == kWendLoop || node.kind == kDoLoop);
      if (open.condition)
        absorbed_.insert(open.condition->absorbed.begin(), open.condition->absorbed.end());
      else if (node.kind == kIf && fuses_)
        open.tested_constant = {.comparison = condition};
    }
    if (WithInlineOperand(node)) absorbed_.insert(node.second.get());
    if (WithInlineOperands(node)) absorbed_.insert(node.first.get());
    return !HasOnlyInlineOperands(node);
  }

  void Between(FLParseNode& node) {
    OpenNode& open = open_.back();
    switch (node.kind) {
      case kSequence: return EndStatement(open.depth);
      case kIf:
        if (open.tested_constant.constant) {
          open.jump = JumpUnlessConstant(std::move(open.tested_constant));
          return;
        }
        [[fallthrough]];
      case kAnd:
      case kImp: open.jump = JumpUnless(Op::kJumpIfFalse, open.condition); return;
      case kOr:
        open.jump = JumpUnless(Op::kJumpIfFalse, open.condition);
        PushBoolean(true);
        return BeginElsePart(open);
      case kBranches:
        if (open.unused) EndStatement(open.depth);
        BeginElsePart(open_[open_.size() - 2]);
        if (open.unused) BeginBranch(node.second);
        return;
      case kWhileLoop:
      case kWendLoop:
        open.jump = JumpUnless(Op::kLoopTest, open.condition);
        if (node.kind == kWhileLoop) loop_exits_.push_back({depth_});
        return BeginStatement(node.second);
      case kDoLoop:
        EndStatement(open.depth);
        exits_past_condition_.push_back(Close(loop_exits_));
        return;
      case kFor:
        open.top = code_.size();
        open.jump = Jump(Op::kForTest);
        // kForNext comes back to just after the test, which it makes itself.
        if (fuses_) open.top = code_.size();
        for_exits_.push_back({depth_});
        return BeginStatement(node.second);
      case kFunction:
        EmitFunctionPrologue(node, code_);
        depth_ = open.depth;
        return;
      default: return;
    }
  }

  void Leave(NodePtr& slot) {
    OpenNode open = std::move(open_.back());
    open_.pop_back();
    if (IsLoop(*slot) && fuses_) --open_loops_;
    // Its parent's instruction does its part, on the operands that its children left.
    if (TakeAbsorbed(*slot)) return;
    if (IsInlineOperand(*slot)) {
      inline_operands_.pop_back();
      return;
    }
    if (slot->kind == kAssignment && IsUnused(*slot) && fuses_) {
      if (open.stores_nothing) {
        // What is left of kAssignConstant: its test for room.
        PushBoolean(true);
        code_.Append(Op::kDiscard);
      } else if (const std::optional<Op> update = UpdateInPlace(*slot)) {
        EmitUpdate(*update, *slot, code_);
      } else if (const std::optional<Op> store = StoreOperation(*slot)) {
        EmitWithVariable(*store, slot->first->variable(), code_);
      } else if (open.has_constant) {
        EmitWithVariable(Op::kAssignConstant, slot->first->variable(), code_);
        code_.AppendConstant(std::move(constants_.back()));
        constants_.pop_back();
      } else {
        EmitWithVariable(Op::kPopIntoVariable, slot->first->variable(), code_);
      }
      depth_ = open.depth;
      return;
    }
    if (slot->kind == kBranches && open.unused) EndStatement(open.depth);
    if (LeavesValueOfItsOwn(*slot)) {
      Finish(*slot, open);
      depth_ = open.depth + (open.unused ? 0 : 1);
    }
  }

 private:
  // The places of jump targets that are not known yet.
  using Jumps = std::vector<uint32_t>;

  // A comparison with a constant, and what its instruction would take, once it has been generated.
  struct TestedConstant {
    const FLParseNode* comparison = nullptr;
    std::optional<FLValue> constant;
  };

  // A node whose children are being generated.
  struct OpenNode {
    size_t depth;                             // of the stack before it
    uint32_t top;                             // where a loop starts over
    uint32_t jump = 0;                        // its own forward jump
    std::optional<FusedCondition> condition;  // that its branch tests itself
    bool unused = false;                      // an if, or its branches, whose value nobody takes
    // Whether it has put aside what a constant array becomes, or the right operand of a comparison with a
    // constant.
    bool has_constant = false;
    bool stores_nothing = false;  // an assignment of a constant that the reads of the variable take instead
    // Of an if whose condition may be a comparison with a constant, which its branch then makes itself.
    TestedConstant tested_constant;
  };

  // Where an exit leads, and how many values lie on the stack there.
  struct ExitTarget {
    size_t depth = 0;
    Jumps jumps;
  };

  // The right operand of a comparison with a constant, which goes into the comparison's instruction.
  bool IsInlineOperand(const FLParseNode& node) const {
    return !inline_operands_.empty() && inline_operands_.back() == &node;
  }

  static bool IsLoop(const FLParseNode& node) {
    return node.kind == kFor || node.kind == kWhileLoop || node.kind == kWendLoop || node.kind == kDoLoop;
  }

  // The condition that a branch of the node takes off the stack.
  static const FLParseNode* ConditionOf(const FLParseNode& node) {
    switch (node.kind) {
      case kIf:
      case kAnd:
      case kOr:
      case kImp:
      case kWhileLoop:
      case kWendLoop: return node.first.get();
      case kDoLoop: return node.second.get();
      default: return nullptr;
    }
  }

  bool TakeAbsorbed(const FLParseNode& node) { return absorbed_.erase(&node) != 0; }

  bool IsUnused(const FLParseNode& node) const {
    return !unused_values_.empty() && unused_values_.back() == &node;
  }

  bool LeavesValueOfItsOwn(const FLParseNode& node) const {
    switch (node.kind) {
      case kList:
      case kSequence:
      case kBranches:
      case kOptional:
      case kVariable:
      case kFunctionName: return false;
      case kVariableValue: return !IsUnused(node);
      default: return true;
    }
  }

  void Finish(const FLParseNode& node, OpenNode& open) {
    switch (node.kind) {
      case kAnd:
      case kImp:
        BeginElsePart(open);
        PushBoolean(node.kind == kImp);
        return Land(open.jump);
      case kIf:
      case kOr: return Land(open.jump);
      case kXor:
        open.jump = JumpUnless(Op::kJumpIfFalse);
        code_.Append(Op::kNot);
        return Land(open.jump);
      case kWhileLoop:
      case kWendLoop: return FinishWhileLoop(node, open);
      case kDoLoop: return FinishDoLoop(open);
      case kFor: return FinishForLoop(node, open);
      case kExitLoop: return EmitExit(node);
      case kExitFor: return EmitExitFor(node);
      case kExitFunction: return EmitExitFunction();
      case kFunction: return Land(function_exits_);
      default: break;
    }
    if (node.kind == kVariableSubscript) {
      if (const FLValue* array = constant_locals_.ValueOf(node.first->variable())) {
        code_.Append(Op::kArrayConstantElement);
        return code_.AppendConstant(*array);
      }
    }
    if (!open.has_constant) {
      const uint32_t start = code_.size();
      EmitInstruction(node, code_);
      // A loop may read a field many times in a run, where other code reads it a few times at most.
      if (open_loops_ > 0) KeepReadNumbers(start, code_);
      return;
    }
    FLValue constant = std::move(constants_.back());
    constants_.pop_back();
    if (node.kind == kArrayLiteral) return EmitConstant(std::move(constant), code_);
    // The parent, if it has one, is open still.
    if (!open_.empty() && open_.back().tested_constant.comparison == &node) {
      open_.back().tested_constant.constant = std::move(constant);
      return;
    }
    EmitComparisonWithConstant(node, std::move(constant), code_);
  }

  void PutAside(OpenNode& open, FLValue constant) {
    constants_.push_back(std::move(constant));
    open.has_constant = true;
  }

  // A statement whose value nobody takes. If it only names a variable, as a declaration does, it gets no
  // code.
  void BeginStatement(NodePtr& statement) { unused_values_.push_back(LastStatement(statement).get()); }

  void EndStatement(size_t depth) {
    unused_values_.pop_back();
    if (depth_ > depth) code_.Append(Op::kDiscard);
    depth_ = depth;
  }

  // A branch of an if whose value nobody takes. A literal there gets no code: the branch would push it where
  // the condition pushed a value a moment before, so leaving it out cannot change where the stack runs out.
  void BeginBranch(NodePtr& branch) {
    BeginStatement(branch);
    if (const NodePtr& value = LastStatement(branch); value && value->IsLiteral())
      absorbed_.insert(value.get());
  }

  // Has the part before it jump to the end, and the failed test come here.
  void BeginElsePart(OpenNode& conditional) {
    Land(std::exchange(conditional.jump, Jump(Op::kJump)));
    depth_ = conditional.depth;
  }

  void FinishWhileLoop(const FLParseNode& loop, const OpenNode& open) {
    EndStatement(open.depth);
    if (open.condition && open.condition->variable) {
      // A test that is one instruction is made again in place of the jump back to it, with the opposite
      // sense as the closing test of a do loop has, so that it goes back to the body.
      FusedCondition opposite = *open.condition;
      opposite.test = Opposite(opposite.test);
      code_.PatchU32(JumpUnless(Op::kLoopTest, opposite), open.jump + sizeof(uint32_t));
    } else {
      JumpBack(Op::kLoopJump, open.top);
    }
    Land(open.jump);
    if (loop.kind == kWhileLoop) Land(Close(loop_exits_));
    PushBoolean(true);
  }

  void FinishDoLoop(const OpenNode& open) {
    if (open.condition) {
      // The loop goes on while the condition holds, which is what a test of its opposite jumps on.
      FusedCondition opposite = *open.condition;
      opposite.test = Opposite(opposite.test);
      code_.PatchU32(JumpUnless(Op::kLoopTest, opposite), open.top);
    } else {
      code_.Append(Op::kNot);
      JumpBack(Op::kLoopTest, open.top);
    }
    Land(exits_past_condition_.back());
    exits_past_condition_.pop_back();
    PushBoolean(true);
  }

  // The first test is at the top and the others at the bottom, so the loop counts as many tests as it runs.
  // Plain code steps at the bottom and goes back to the test at the top.
  void FinishForLoop(const FLParseNode& loop, const OpenNode& open) {
    EndStatement(open.depth + kForLoopValues);
    if (fuses_) {
      EmitWithVariable(Op::kForNext, ForCounter(loop), code_);
      code_.AppendU32(open.top);
    } else {
      EmitWithVariable(Op::kForStep, ForCounter(loop), code_);
      JumpBack(Op::kLoopJump, open.top);
    }
    Land(open.jump);
    Land(Close(for_exits_));
    PopDownTo(open.depth);
    PushBoolean(true);
  }

  void EmitExit(const FLParseNode& exit) {
    if (loop_exits_.empty()) {
      Fail(syntax_ == FLSyntax::kBasic ? FLCompileError::kExitWrongLoop : FLCompileError::kExitOutsideLoop,
           exit);
    }
    ExitTo(loop_exits_.back());
  }

  void EmitExitFor(const FLParseNode& exit) {
    if (for_exits_.empty()) Fail(FLCompileError::kExitOutsideFor, exit);
    ExitTo(for_exits_.back());
  }

  void EmitExitFunction() {
    PopDownTo(0);
    PushBoolean(true);
    function_exits_.push_back(Jump(Op::kLoopJump));
  }

  // An exit may stand inside an operand, with any number of values waiting for it.
  void ExitTo(ExitTarget& target) {
    PopDownTo(target.depth);
    target.jumps.push_back(Jump(Op::kLoopJump));
  }

  static Jumps Close(std::vector<ExitTarget>& targets) {
    Jumps jumps = std::move(targets.back().jumps);
    targets.pop_back();
    return jumps;
  }

  void PopDownTo(size_t depth) {
    while (depth_ > depth) {
      const size_t count = std::min<size_t>(depth_ - depth, std::numeric_limits<uint8_t>::max());
      code_.Append(Op::kPop);
      code_.AppendU8(static_cast<uint8_t>(count));
      depth_ -= count;
    }
  }

  void PushBoolean(bool truth) { EmitLiteral(FLValue::Boolean(truth), code_); }

  // Answers the place of the target, for Land.
  uint32_t Jump(FLOpcode opcode) {
    code_.Append(opcode);
    const uint32_t place = code_.size();
    code_.AppendU32(0);
    return place;
  }

  // The same for a kJumpIfFalse or kLoopTest, which takes a condition off the stack, or for the
  // superinstruction that takes the numbers of a fused condition instead.
  uint32_t JumpUnless(FLOpcode opcode, const std::optional<FusedCondition>& fused = std::nullopt) {
    if (!fused) {
      --depth_;
      return Jump(opcode);
    }
    const bool loops = opcode == Op::kLoopTest;
    if (fused->remainder) {
      EmitRemainder(*fused->remainder, code_);
      code_.AppendU8(static_cast<uint8_t>(fused->test));
      code_.AppendF64(fused->literal->value().number());
    } else if (fused->variable) {
      EmitWithVariable(loops ? Op::kLoopTestVariableLiteral : Op::kJumpUnlessVariableLiteral,
                       fused->variable->first->variable(), code_);
      code_.AppendU8(static_cast<uint8_t>(fused->test));
      code_.AppendF64(fused->literal->value().number());
    } else if (fused->literal) {
      code_.Append(loops ? Op::kLoopTestNumberLiteral : Op::kJumpUnlessNumberLiteral);
      code_.AppendU8(static_cast<uint8_t>(fused->test));
      code_.AppendF64(fused->literal->value().number());
      --depth_;
    } else {
      code_.Append(loops ? Op::kLoopTestNumbers : Op::kJumpUnlessNumbers);
      code_.AppendU8(static_cast<uint8_t>(fused->test));
      depth_ -= 2;
    }
    const uint32_t place = code_.size();
    code_.AppendU32(0);
    return place;
  }

  uint32_t JumpUnlessConstant(TestedConstant tested) {
    --depth_;
    EmitComparisonWithConstant(*tested.comparison, std::move(*tested.constant), code_,
                               Op::kJumpUnlessConstant);
    const uint32_t place = code_.size();
    code_.AppendU32(0);
    return place;
  }

  void JumpBack(FLOpcode opcode, uint32_t target) { code_.PatchU32(Jump(opcode), target); }
  void Land(uint32_t jump) { code_.PatchU32(jump, code_.size()); }
  void Land(const Jumps& jumps) {
    for (const uint32_t jump : jumps) Land(jump);
  }

  FLSyntax syntax_;
  const bool fuses_ = !MakesPlainCode();
  size_t open_loops_ = 0;  // that the node being generated is in
  const ConstantLocals& constant_locals_;
  FLCodeBlock& code_;
  size_t depth_ = 0;  // of the stack, when the code so far has run

  // In each of these the innermost is last.
  std::vector<OpenNode> open_;
  std::vector<const FLParseNode*> unused_values_;
  std::vector<const FLParseNode*> inline_operands_;
  std::vector<FLValue> constants_;  // of the open nodes that have one
  std::vector<ExitTarget> loop_exits_;
  std::vector<ExitTarget> for_exits_;
  std::vector<Jumps> exits_past_condition_;  // of the loops whose closing test is being generated
  // Nodes whose code their parent's instruction holds. A set, since every node that leaves asks: along a long
  // chain of operations it holds the right operand of each.
  std::unordered_set<const FLParseNode*> absorbed_;

  Jumps function_exits_;
};

}  // namespace

std::unique_ptr<FLCodeBlock> GenerateCode(FLSyntax syntax, NodePtr& tree) {
  if (!tree) return nullptr;
  auto code = std::make_unique<FLCodeBlock>();
  const ConstantLocals constant_locals = MakesPlainCode() ? ConstantLocals() : ConstantLocals(tree);
  WalkTree(tree, CodeGenerator(syntax, constant_locals, *code));
  code->Append(Op::kEnd);
  return code;
}

}  // namespace dictdriver
