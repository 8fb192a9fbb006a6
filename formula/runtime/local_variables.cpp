#include "formula/runtime/local_variables.h"

namespace dictdriver {

FLVariableHolder* FLLocalVariables::OpenBlock(size_t nesting, std::span<const FLVariableOperand> locals) {
  if (nesting >= blocks_.size() || blocks_[nesting].size < locals.size()) [[unlikely]] {
    return OpenGrown(nesting, locals);
  }
  FLVariableHolder* const holders = blocks_[nesting].holders.get();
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
    block.holders = std::make_unique<FLVariableHolder[]>(locals.size());
    block.size = locals.size();
  }
  return SetFrom(block.holders.get(), 0, locals);
}

[[gnu::noinline]] FLVariableHolder* FLLocalVariables::SetFrom(FLVariableHolder* holders, size_t first,
                                                              std::span<const FLVariableOperand> locals) {
  for (size_t slot = first; slot < locals.size(); ++slot) holders[slot].SetData(locals[slot].initial);
  return holders;
}

}  // namespace dictdriver
