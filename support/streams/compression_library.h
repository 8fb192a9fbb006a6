// One block through the compression module, which is loaded when it is first needed.
#pragma once

#include "platform/bytes.h"
#include "tolib/file_base.h"

namespace dictdriver {

// Both append to `sink`, and answer false when the module is missing, refuses the input, or the sink fails.
bool CompressWithLibrary(ByteView input, CSFileBase& sink);
bool ExpandWithLibrary(ByteView input, CSFileBase& sink);

}  // namespace dictdriver
