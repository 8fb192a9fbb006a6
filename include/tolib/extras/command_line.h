#pragma once

#include "platform/text.h"

namespace dictdriver {

// Starts `program`, which is a path, without a shell. Blanks separate the arguments, except between double
// quotes. False when it cannot be started.
bool RunCommandLine(TextView program, TextView arguments, bool wait);

}  // namespace dictdriver
