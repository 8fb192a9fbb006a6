#pragma once

#include "formula/core/function_id.h"
#include "platform/text.h"

namespace dictdriver {

// The name by which error messages know the function; empty for one that is not financial.
TextView FinancialFunctionName(FLFunctionId id);

}  // namespace dictdriver
