// How a user function is described to the driver and to people.
#pragma once

#include "platform/contracts/user_functions.h"
#include "platform/text.h"

namespace dictdriver::userfunctions {

UFFunctionInfo InfoOf(const UFFunction& function);

// "NumberArray Scale (NumberArray, Number)". The result type is one word, so the name follows the first
// blank.
CString DeclarationOf(const UFFunction& function);

// "Scale (, )": a call whose arguments are still to be typed.
CString TemplateOf(const UFFunction& function);

}  // namespace dictdriver::userfunctions
