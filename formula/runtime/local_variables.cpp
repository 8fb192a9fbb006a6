#include "formula/runtime/local_variables.h"

namespace dictdriver {

FLVariableHolder* FLLocalVariables::OpenBlock(size_t nesting, std::span<const FLVariableOperand> locals) {
  if (nesting >= blocks_.size()) blocks_.resize(nesting + 1);
  std::vector<FLVariableHolder>& block = blocks_[nesting];
  if (block.size() < locals.size()) block.resize(locals.size());
  for (size_t slot = 0; slot < locals.size(); ++slot) {
    const FLValue& initial = locals[slot].initial;
    if (initial.tag() == FLValueTag::kNone) {
      block[slot].Clear();
    } else {
      block[slot].SetData(initial);
    }
  }
  return block.data();
}

}  // namespace dictdriver
