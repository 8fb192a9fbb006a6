// Local arrays that hold one constant for the whole run, whose elements the code can take from the constant.
#pragma once

#include <map>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// A Local array qualifies when a statement of the formula's outermost sequence, other than its last, assigns
// it an array literal of its own type, and every other mention of it is a read of one element in a later
// statement. Nothing else can see the variable, so the assignment need not store the array, and the reads
// find in the constant what they would find in the variable. A variable is its handle: the declarations of
// one name share it, so a mention under any of them counts.
class ConstantLocals {
 public:
  // None.
  ConstantLocals() = default;
  explicit ConstantLocals(NodePtr& tree);

  // Of such an assignment.
  bool IsAssignment(const FLParseNode& node) const;
  // Of a variable that qualifies; null for any other.
  const FLValue* ValueOf(const FLVariable& variable) const;

 private:
  struct Constant {
    const FLParseNode* assignment;
    FLValue value;
  };

  std::map<const FLVariableHandle*, Constant> constants_;
};

}  // namespace dictdriver
