#pragma once

#include <cstdint>
#include <optional>

#include "platform/contracts/user_functions.h"
#include "platform/text.h"

namespace dictdriver::userfunctions {

// The number in English as on a cheque, rounded half away from zero: "negative twenty-one and 05 / 100".
// Nothing for more than ten decimals, an unknown form, or a number too large to have a name.
std::optional<CString> NumberInWords(double number, uint32_t decimals, UFWordsForm form);

}  // namespace dictdriver::userfunctions
