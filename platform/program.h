#pragma once

#include <span>

#include "platform/text.h"

namespace dictdriver::platform {

// Starts the program at `path`, without a shell and without a search. False when it cannot be started. One
// that is not waited for is left to the system, so that it never has to be collected.
bool RunProgram(TextView path, std::span<const CString> arguments, bool wait);

}  // namespace dictdriver::platform
