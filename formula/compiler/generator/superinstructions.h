// Where one instruction can do the work of a few: the nodes whose code goes into an instruction of their
// parent. In plain code there are none, and each function here answers nothing.
#pragma once

#include <optional>
#include <vector>

#include "formula/compiler/parse_node.h"
#include "formula/core/code_block.h"
#include "formula/core/opcode.h"

namespace dictdriver {

// A numeric comparison that a branch makes itself, in place of the comparison's instruction and the branch's
// test of its truth.
struct FusedCondition {
  FLNumberTest test;
  const FLParseNode* literal;  // the right operand, when a literal number is, which is then not pushed
  // The left operand, when the right one is a literal and this the value of a variable; not pushed either.
  const FLParseNode* variable = nullptr;
  // Or when it is the remainder of a variable by a literal, in a branch that is no loop's: i mod 3 = 0.
  const FLParseNode* remainder = nullptr;
  // The nodes that get no code of their own: the comparison, a kNot above it, and the literal.
  std::vector<const FLParseNode*> absorbed;
};

// Of the condition of a branch, if it is a comparison of two numbers or its negation.
std::optional<FusedCondition> FuseCondition(const FLParseNode& condition, bool of_loop);

// The test that holds where `test` does not.
FLNumberTest Opposite(FLNumberTest test);

// The instruction of a Number operation that takes its right operand, a literal number, the value of a
// variable or the current value of a Number field, as an operand of its own, if it has one. The right operand
// then gets no code of its own.
std::optional<FLOpcode> WithInlineOperand(const FLParseNode& operation);

// The instruction of such an operation whose left operand, the value of a variable, is an operand of its own
// too, if it is one. The left operand then gets no code of its own either.
std::optional<FLOpcode> WithInlineOperands(const FLParseNode& operation);

// Of an assignment of such an operation, whose left operand is the variable that it assigns: the instruction
// that does both, if there is one. The operation then gets no code of its own.
std::optional<FLOpcode> UpdateInPlace(const FLParseNode& assignment);

// Of an assignment of a Number operation whose operands are on the stack: the instruction that does both, if
// there is one. The operation then gets no code of its own, but its operands do. When the left operand is the
// value of the variable that the assignment stores, the instruction is one that may take it from there.
std::optional<FLOpcode> StoreOperation(const FLParseNode& assignment);

// The instruction that reads the current value of a host's object. In plain code it is always kCurrentValue.
FLOpcode CurrentValueRead(const FLParseNode& reference);

// Of the instruction at `start`, the last in the code: makes a read of an object's current value one that
// keeps the number that it reads for the rest of the run, and takes it again, if there is such an
// instruction.
void KeepReadNumbers(uint32_t start, FLCodeBlock& code);

}  // namespace dictdriver
