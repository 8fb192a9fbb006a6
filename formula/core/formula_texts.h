// The texts that the formula language itself takes from the language module.
#pragma once

#include "formula/core/value_type.h"
#include "platform/text.h"
#include "tolib/driver_texts.h"

namespace dictdriver {

// In English, since a formula does not know for whom it runs. Empty without the language module.
CString LoadFormulaText(MessageId id);

// How a type is shown to a user. Empty for a type that has no values.
CString GetTypeNameText(FLValueType type);

}  // namespace dictdriver
