// What the user function manager offers to a host that lists functions or runs jobs. Formulas need none of
// it.
#pragma once

#include <cstdint>

#include "platform/contracts/user_functions.h"
#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

uint16_t UFGetNInUseLibraries();

// A function's declaration, an empty call of it, and the name of its library. Empty when there is none.
CString UFLoadFunctionText(uint16_t index);
CString UFLoadFunctionTemplate(uint16_t index);
CString UFLoadModuleName(uint16_t index);

// These reach the libraries in use, which alone give the numbers a meaning.
CSErrorCode UFSaveState(uint32_t job, uint32_t checkpoint, uint32_t context, uint32_t options);
CSErrorCode UFRestoreState(uint32_t job, uint32_t checkpoint, uint32_t context);

// Records a failure on the thread's error chain.
CSErrorCode UFStatusToError(UFCallStatus status);

}  // namespace dictdriver
