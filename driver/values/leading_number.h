// The number with which a text begins, after any white space. A text that begins with none gives 0.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace dictdriver::driver {

// A sign and digits. Too many of them wrap around.
int64_t LeadingInteger(TextView text);

// A sign, digits, "." and a fraction, an exponent.
double LeadingNumber(TextView text);

}  // namespace dictdriver::driver
