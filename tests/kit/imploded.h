// Whole imploded streams in memory, through the compression module's own entry points.
#pragma once

#include <string>
#include <string_view>

#include "platform/contracts/implode.h"

namespace dictdriver::kit {

struct DclOutput {
  DclResult result;
  std::string bytes;
};

// The module receives its input `piece` bytes at a time.
DclOutput Implode(std::string_view plain, uint32_t window_size = kImplodeWindowSize, size_t piece = 4096);
DclOutput Explode(std::string_view imploded, size_t piece = 4096);

}  // namespace dictdriver::kit
