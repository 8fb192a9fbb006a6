#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "formula/compiler/function_table.h"
#include "formula/compiler/parse_node.h"

namespace dictdriver {

// A call node and its arguments, while it is checked. Its demands throw a CompileFailure.
class CallSite {
 public:
  explicit CallSite(NodePtr& slot)
      : slot_(slot), id_(slot->first->callee().id), arguments_(ListSlots(slot->second)) {}

  FLFunctionId id() const { return id_; }
  FLParseNode& node() const { return *slot_; }
  const FLParseNode& name() const { return *slot_->first; }

  size_t size() const { return arguments_.size(); }
  FLParseNode& operator[](size_t index) const { return **arguments_[index]; }
  // Null for one that was left out.
  const FLParseNode* Optional(size_t index) const { return index < size() ? &(*this)[index] : nullptr; }
  std::span<NodePtr* const> slots() const { return arguments_; }

  void RequireCount(size_t least, size_t most) const;
  // Demands the number of arguments, and has each of them meet its parameter.
  void Match(const ParameterList& parameters) const;

  // After these, only id() and node() are of any use.
  void ReplaceBy(NodePtr node) const { slot_ = std::move(node); }
  void ReplaceByLiteral(FLValue value) const { ReplaceBy(NewLiteral(std::move(value), slot_->span)); }

 private:
  NodePtr& slot_;
  FLFunctionId id_;
  std::vector<NodePtr*> arguments_;
};

}  // namespace dictdriver
