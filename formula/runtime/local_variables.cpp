#include "formula/runtime/local_variables.h"

namespace dictdriver {

FLVariableHolder* FLLocalVariables::OpenBlock(size_t nesting, std::span<const FLVariableOperand> locals) {
  if (nesting >= blocks_.size() || blocks_[nesting].size < locals.size()) [[unlikely]] {
    return OpenGrown(nesting, locals);
  }
  FLVariableHolder* const holders = blocks_[nesting].holders.data();
  // An initial value of no kind empties the holder, as Clear does.
  for (size_t slot = 0; slot < locals.size(); ++slot) {
    if (!holders[slot].SetDataInPlace(locals[slot].initial)) [[unlikely]] {
      return SetFrom(holders, slot, locals);
    }
  }
  return holders;
}

[[gnu::noinline]] FLVariableHolder* FLLocalVariables::OpenGrown(size_t nesting,
                                                                std::span<const FLVariableOperand> locals) {
  if (nesting >= blocks_.size()) blocks_.resize(nesting + 1);
  Block& block = blocks_[nesting];
  if (block.size < locals.size()) {
    std::vector<FLVariableHolder> holders;
    holders.reserve(locals.size());
    for (size_t slot = 0; slot < locals.size(); ++slot) holders.emplace_back(allowance_);
    block.holders = std::move(holders);
    block.size = locals.size();
  }
  return SetFrom(block.holders.data(), 0, locals);
}

void FLLocalVariables::CloseBlock(FLVariableHolder* holders, size_t count) {
  for (size_t slot = 0; slot < count; ++slot) {
    const FLValue* value = holders[slot].GetData();
    if (value && value->tag() >= FLValueTag::kRange && value->scalar_tag() == FLValueTag::kString)
        [[unlikely]] {
      holders[slot].Clear();
    }
  }
}

[[gnu::noinline]] FLVariableHolder* FLLocalVariables::SetFrom(FLVariableHolder* holders, size_t first,
                                                              std::span<const FLVariableOperand> locals) {
  // An initial value is a simple one, or nothing, and holds no storage; a variable left empty takes its
  // default when it is first read.
  for (size_t slot = first; slot < locals.size(); ++slot) {
    if (!holders[slot].SetData(locals[slot].initial)) holders[slot].Clear();
  }
  return holders;
}

}  // namespace dictdriver
