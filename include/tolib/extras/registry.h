// The registry: keys with named values, kept as sections of the machine's settings file. The machine's own
// keys are sections of the same name; the others have the name of their root in front.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace dictdriver {

enum class RegistryRoot { kLocalMachine, kCurrentUser, kClasses };

std::optional<CString> ReadRegistryString(RegistryRoot root, TextView key, TextView value);
std::optional<CString> ReadRegistryTextUserThenMachine(TextView base_key, TextView sub_key, TextView value);
bool WriteRegistryString(RegistryRoot root, TextView key, TextView value, TextView text);

// Also when only a key below it has values.
bool RegistryKeyExists(RegistryRoot root, TextView key);
// With all the keys below it. False when one of them could not be removed.
bool DeleteRegistryTree(RegistryRoot root, TextView key);

// `class_id` is in braces.
inline bool UnregisterClassId(TextView class_id) {
  return DeleteRegistryTree(RegistryRoot::kClasses, class_id);
}
// Both "Program.Component" and "Program.Component.Version".
bool UnregisterProgramId(TextView program, TextView component, TextView version);

// The defaults that a machine gives to the entries of the driver's profile. There are none, and none can be
// written, until the application has a registry key.
bool WriteMachineOptionString(TextView section, TextView entry, TextView text);
inline bool WriteMachineOptionDword(TextView section, TextView entry, uint32_t value) {
  return WriteMachineOptionString(section, entry, IntegerText(value));
}

// The profile that all programs share is the settings file itself.
CString ReadWindowsProfileString(TextView section, TextView entry, TextView default_text = {});
int32_t ReadWindowsProfileInt(TextView section, TextView entry, int32_t default_value);

}  // namespace dictdriver
