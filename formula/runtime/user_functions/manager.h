// The front of the user function manager. The module is loaded once for the process, by the first
// UFUsageTracker that is initialised. While it is absent there are no user functions.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/contracts/user_functions.h"
#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

uint16_t UFGetNUserFunctions();

// The index of the function of that name.
std::optional<uint16_t> UFLookUpFunction(TextView name);

// Null when there is no such function.
const UFFunctionInfo* UFGetFunctionInfo(uint16_t index);

UFCallStatus UFCallEntry(uint16_t index, UFCallRecord& call);

// True when the limits in `room` were filled.
bool UFCallMemCalc(uint16_t index, UFMemCalcRecord& room);

// The function's own account of why `call` failed.
CString UFGetErrorText(const UFCallRecord& call, UFCallStatus status);

// The error that a status stands for; kOk for UF_OK.
CSErrorCode UFStatusToErrorCode(UFCallStatus status);

// kOk when numbers can be written in words.
CSErrorCode UFGetToWordsStatus();
std::optional<CString> UFTranslateNumberToWords(double number, uint32_t decimals, UFWordsForm form);

// Unloads the module. No formula may be compiling or running.
void UFDeleteManager();

}  // namespace dictdriver
