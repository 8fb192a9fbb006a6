// Why the query engine could not be made.
#pragma once

#include "dictdriver/automation.h"
#include "platform/text.h"

namespace dictdriver::driver {

// Names the module that the settings give for the engine, where it was looked for, and what was wrong with
// it. `result` is what making the engine answered.
CString DescribeEngineModuleFailure(HRESULT result);

}  // namespace dictdriver::driver
