// Where the driver and its surroundings live. Every folder ends with a separator.
#pragma once

#include <optional>

#include "platform/text.h"

namespace dictdriver::platform {

// The driver's own file, as an absolute path: "dictdriver.so" beside the platform library, until the driver
// says otherwise by passing an address inside itself.
CString DriverPath();
void SetDriverPathFrom(const void* address);
CString DriverFolder();

// Holds the settings files: DICTDRIVER_SETTINGS when it is set, else the driver's folder. A relative path
// counts from the folder that was the working one when the variable was first read with that value.
constexpr TextView kSettingsFolderVariable = u"DICTDRIVER_SETTINGS";
CString SettingsFolder();

// Where modules that several programs share are installed. They come from the settings "SharedFolder" and
// "SystemFolder" of section "System".
CString SharedFolder();
CString SystemFolder();

// The user's "Documents", or the home folder when there is none.
CString DocumentsFolder();

std::optional<CString> EnvironmentVariable(const char* name);

}  // namespace dictdriver::platform
