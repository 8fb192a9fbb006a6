// Where the Local variables of the runs in progress keep their values.
#pragma once

#include <cstddef>
#include <memory>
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
  // The holders of `locals`, each with its initial value, for the frame at `nesting`. They stay valid until
  // another frame at that level opens its own.
  FLVariableHolder* Open(size_t nesting, std::span<const FLVariableOperand> locals) {
    return locals.empty() ? nullptr : OpenBlock(nesting, locals);
  }

 private:
  struct Block {
    std::unique_ptr<FLVariableHolder[]> holders;
    size_t size = 0;
  };

  FLVariableHolder* OpenBlock(size_t nesting, std::span<const FLVariableOperand> locals);
  // Makes room for `count` holders at that level.
  FLVariableHolder* Grow(size_t nesting, size_t count);

  std::vector<Block> blocks_;  // by level
};

}  // namespace dictdriver
