// The instructions of the nodes that run straight through.
#pragma once

#include "formula/compiler/parse_node.h"
#include "formula/core/code_block.h"

namespace dictdriver {

// Whether the node's children go into its instruction, and not onto the stack.
bool HasOnlyInlineOperands(const FLParseNode& node);

// For a node whose operands are on the stack. Throws a CompileFailure when there is no such instruction.
void EmitInstruction(const FLParseNode& node, FLCodeBlock& code);

void EmitLiteral(const FLValue& value, FLCodeBlock& code);
void EmitWithVariable(FLOpcode opcode, const FLVariable& variable, FLCodeBlock& code);

// For a custom function whose arguments and default values are on the stack.
void EmitFunctionPrologue(const FLParseNode& function, FLCodeBlock& code);

}  // namespace dictdriver
