// Where the Local variables of the runs in progress keep their values.
#pragma once

#include <cstddef>
#include <vector>

#include "formula/core/variable_store.h"

namespace dictdriver {

// A block of holders for each level of nesting. The frames in progress nest one inside the other, so each has
// a level, and with it a block, of its own: nothing moves a frame's holders while it runs. A block keeps the
// storage of its values for the next frame at its level.
class FLLocalVariables {
 public:
  // `count` empty holders for the frame at `nesting`, valid until another frame at that level opens them.
  FLVariableHolder* Open(size_t nesting, size_t count) {
    return count == 0 ? nullptr : OpenBlock(nesting, count);
  }

 private:
  FLVariableHolder* OpenBlock(size_t nesting, size_t count);

  std::vector<std::vector<FLVariableHolder>> blocks_;  // by level
};

}  // namespace dictdriver
