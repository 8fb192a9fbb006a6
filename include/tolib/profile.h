// The driver's private profile: the settings file that is named after the driver, with the extension ".INI".
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace dictdriver {

CString GetAppProfileName();
// The registry key whose values stand in for the missing entries of a section; none while the application has
// no key.
std::optional<CString> GetMachineOptionsKey(TextView section);

// At most 4095 characters.
CString GetAppProfileString(TextView section, TextView entry, TextView default_text = {});
// The decimal number at the start of the entry, 0 when there is none; the default for an empty or missing
// entry.
int32_t GetAppProfileInt(TextView section, TextView entry, int32_t default_value);

bool WriteAppProfileString(TextView section, TextView entry, TextView text);
bool WriteAppProfileInt(TextView section, TextView entry, int32_t value);

}  // namespace dictdriver
