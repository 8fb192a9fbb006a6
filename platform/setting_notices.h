// What the person who wrote the settings is told of one that has no effect, such as a value that cannot be
// read or a folder that is not there. Each sentence is shown once on the message sink, and stands until the
// setting is read again and found sound, so that the failures it may cause can repeat it.
#pragma once

#include <optional>

#include "platform/text.h"

namespace dictdriver::platform {

// `setting` names what the sentence is about, such as "ExpansionLimit"; a new sentence replaces the last.
void NoteIneffectiveSetting(TextView setting, TextView sentence);
void ClearIneffectiveSetting(TextView setting);

// The sentence that stands for `setting`, if any.
std::optional<CString> IneffectiveSetting(TextView setting);

// "key = value in [section] of /the/folder/settings.ini", for a value of kSettingsFile.
CString SettingPlace(TextView section, TextView key, TextView value);

}  // namespace dictdriver::platform
