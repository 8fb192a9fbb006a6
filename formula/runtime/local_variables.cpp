#include "formula/runtime/local_variables.h"

namespace dictdriver {

FLVariableHolder* FLLocalVariables::OpenBlock(size_t nesting, std::span<const FLVariableOperand> locals) {
  if (nesting >= blocks_.size()) blocks_.resize(nesting + 1);
  Block& block = blocks_[nesting];
  if (block.size < locals.size()) {
    block.holders = std::make_unique<FLVariableHolder[]>(locals.size());
    block.size = locals.size();
  }
  FLVariableHolder* holders = block.holders.get();
  for (const FLVariableOperand& local : locals) {
    if (local.initial.tag() == FLValueTag::kNone) {
      holders->Clear();
    } else {
      holders->SetData(local.initial);
    }
    ++holders;
  }
  return block.holders.get();
}

}  // namespace dictdriver
