// One block through the compression module, which is loaded when it is first needed.
#pragma once

#include <cstddef>

#include "platform/bytes.h"

namespace dictdriver {

// Both replace `output` with what the module makes of `input`. False when the module is missing, refuses the
// input, or would make more than `most` bytes of it.
bool CompressWithLibrary(ByteView input, Bytes& output, size_t most);
bool ExpandWithLibrary(ByteView input, Bytes& output, size_t most);

}  // namespace dictdriver
