#include "formula/runtime/local_variables.h"

namespace dictdriver {

FLVariableHolder* FLLocalVariables::OpenBlock(size_t nesting, size_t count) {
  if (nesting >= blocks_.size()) blocks_.resize(nesting + 1);
  std::vector<FLVariableHolder>& block = blocks_[nesting];
  if (block.size() < count) block.resize(count);
  for (size_t slot = 0; slot < count; ++slot) block[slot].Clear();
  return block.data();
}

}  // namespace dictdriver
