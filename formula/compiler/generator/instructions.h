// The instructions of the nodes that run straight through.
#pragma once

#include <optional>

#include "formula/compiler/parse_node.h"
#include "formula/core/code_block.h"

namespace dictdriver {

// Whether the node's children go into its instruction, and not onto the stack.
bool HasOnlyInlineOperands(const FLParseNode& node);

// For a node whose operands are on the stack. Throws a CompileFailure when there is no such instruction.
void EmitInstruction(const FLParseNode& node, FLCodeBlock& code);

// A literal of a simple value other than a text.
void EmitLiteral(const FLValue& simple, FLCodeBlock& code);

// What the code block keeps as a constant in place of the node's code: the value of a text or range literal,
// or of an array literal of literals, as their instructions would push it. Nothing for any other node, and
// for an array whose instruction would fail.
std::optional<FLValue> ConstantOf(const FLParseNode& node);
// The nodes for which it may answer something.
inline bool IsLiteralNode(const FLParseNode& node) {
  return node.kind == FLNodeKind::kLiteral || node.kind == FLNodeKind::kArrayLiteral;
}
void EmitConstant(FLValue constant, FLCodeBlock& code);

// Whether the node's instruction compares its two children.
bool IsComparisonNode(const FLParseNode& node);
// For such a node whose right operand is a constant, with the left operand on the stack; or with
// kJumpUnlessConstant, up to its target.
void EmitComparisonWithConstant(const FLParseNode& comparison, FLValue right, FLCodeBlock& code,
                                FLOpcode opcode = FLOpcode::kCompareWithConstant);
void EmitWithVariable(FLOpcode opcode, const FLVariable& variable, FLCodeBlock& code);
// kJumpUnlessVariableModulo up to its test, for the remainder that a fused condition tests.
void EmitRemainder(const FLParseNode& remainder, FLCodeBlock& code);
// For an assignment that UpdateInPlace gives that opcode.
void EmitUpdate(FLOpcode opcode, const FLParseNode& assignment, FLCodeBlock& code);

// For a custom function whose arguments and default values are on the stack.
void EmitFunctionPrologue(const FLParseNode& function, FLCodeBlock& code);

}  // namespace dictdriver
