// Where the Local variables of the runs in progress keep their values.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "formula/core/code_block.h"
#include "formula/core/variable_store.h"

namespace dictdriver {

// A block of holders for each level of nesting. The frames in progress nest one inside the other, so each has
// a level, and with it a block, of its own: nothing moves a frame's holders while it runs. A block keeps the
// storage of its values for the next frame at its level.
class FLLocalVariables {
 public:
  // What the values hold is paid for from `allowance`, if there is one, which must outlive them.
  explicit FLLocalVariables(FLVariableAllowance* allowance) : allowance_(allowance) {}

  // The holders of `locals`, each with its initial value, for the frame at `nesting`. They stay valid until
  // another frame at that level opens its own.
  FLVariableHolder* Open(size_t nesting, std::span<const FLVariableOperand> locals) {
    return locals.empty() ? nullptr : OpenBlock(nesting, locals);
  }
  // Lets go of the arrays and ranges of texts that the frame's holders hold as it ends, rather than at the
  // next frame at its level: until then they would count against the allowance, though nothing can read them.
  void Close(size_t nesting, std::span<const FLVariableOperand> locals) {
    CloseBlock(blocks_[nesting].holders.data(), locals.size());
  }

 private:
  struct Block {
    std::vector<FLVariableHolder> holders;  // never grows in place, so that they never move while in use
    size_t size = 0;                        // of holders, kept for the usual frame
  };

  // Calls nothing on the way of the usual frame, which needs no storage, so that it saves no registers.
  FLVariableHolder* OpenBlock(size_t nesting, std::span<const FLVariableOperand> locals);
  // The rest of OpenBlock: after making room at that level, or from the first holder whose value needs or
  // lets go of storage.
  FLVariableHolder* OpenGrown(size_t nesting, std::span<const FLVariableOperand> locals);
  static void CloseBlock(FLVariableHolder* holders, size_t count);
  static FLVariableHolder* SetFrom(FLVariableHolder* holders, size_t first,
                                   std::span<const FLVariableOperand> locals);

  FLVariableAllowance* allowance_;
  std::vector<Block> blocks_;  // by level
};

}  // namespace dictdriver
