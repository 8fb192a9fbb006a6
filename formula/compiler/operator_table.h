// The operators whose instruction depends on the types of their operands. The checker takes the result from
// here, and the generator the instruction.
#pragma once

#include <span>

#include "formula/compiler/parse_node.h"
#include "formula/core/opcode.h"

namespace dictdriver {

struct OperatorSignature {
  FLNodeKind kind;
  FLValueType left;
  FLValueType right;
  FLValueType result;
  FLOpcode opcode;
};

// Empty for any other kind of node.
std::span<const OperatorSignature> SignaturesOf(FLNodeKind kind);

// Null when the node is no such operator, or its operands do not fit it as they are.
const OperatorSignature* FindOperatorSignature(const FLParseNode& node);

}  // namespace dictdriver
