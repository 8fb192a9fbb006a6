#pragma once

#include "platform/text.h"

namespace dictdriver {

// `text` as formulas of either syntax write it: between double quotes, its own double quotes doubled.
CString ToStringLiteral(TextView text);

}  // namespace dictdriver
