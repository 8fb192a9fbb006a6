// The modules that the settings name for components, told so that a user can mend the settings.
#pragma once

#include <optional>

#include "platform/component.h"
#include "platform/text.h"

namespace dictdriver::driver {

// "QueryEngine in [Components] of /the/folder/settings.ini".
CString ComponentSettingPlace(const ComponentClass& type);

// The module that the settings name for `type`, or its default; empty when there is none.
CString ComponentModuleName(const ComponentClass& type);
bool IsComponentModuleNamed(const ComponentClass& type);

// What keeps the file at `path` from serving as a module of components, or nothing when it loads and exports
// the factory.
std::optional<CString> ModuleFileProblem(TextView path);

}  // namespace dictdriver::driver
