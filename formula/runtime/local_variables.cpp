#include "formula/runtime/local_variables.h"

namespace dictdriver {

FLVariableHolder* FLLocalVariables::OpenBlock(size_t nesting, std::span<const FLVariableOperand> locals) {
  const bool fits = nesting < blocks_.size() && blocks_[nesting].size >= locals.size();
  FLVariableHolder* const holders = fits ? blocks_[nesting].holders.get() : Grow(nesting, locals.size());
  // An initial value of no kind empties the holder, as Clear does.
  for (size_t slot = 0; slot < locals.size(); ++slot) holders[slot].SetData(locals[slot].initial);
  return holders;
}

[[gnu::noinline]] FLVariableHolder* FLLocalVariables::Grow(size_t nesting, size_t count) {
  if (nesting >= blocks_.size()) blocks_.resize(nesting + 1);
  Block& block = blocks_[nesting];
  if (block.size < count) {
    block.holders = std::make_unique<FLVariableHolder[]>(count);
    block.size = count;
  }
  return block.holders.get();
}

}  // namespace dictdriver
