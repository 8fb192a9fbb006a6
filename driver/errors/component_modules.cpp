#include "driver/errors/component_modules.h"

#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/settings.h"

namespace dictdriver::driver {
namespace {

constexpr TextView kComponentsSection = u"Components";

}  // namespace

CString ComponentSettingPlace(const ComponentClass& type) {
  return CString(type.id) + u" in [" + CString(kComponentsSection) + u"] of " +
         platform::JoinPath(platform::SettingsFolder(), platform::kSettingsFile);
}

CString ComponentModuleName(const ComponentClass& type) {
  return platform::ReadSetting(kComponentsSection, type.id, type.default_module);
}

bool IsComponentModuleNamed(const ComponentClass& type) {
  return platform::GetSettings().Read(platform::kSettingsFile, kComponentsSection, type.id).has_value();
}

std::optional<CString> ModuleFileProblem(TextView path) {
  const auto status = platform::GetFileSystem().Status(path);
  if (!status) return u"there is no such file";
  if (status->is_folder) return u"it is a folder";
  const platform::Module module = platform::Module::Load(path);
  if (!module) {
    CString problem = u"it is no module that can be loaded here, or a library that it needs is missing";
    if (!module.error().empty()) problem += u" (" + module.error() + u')';
    return problem;
  }
  if (!module.Find<ComponentFactory>(kComponentFactoryName))
    return u"it does not export " + FromUtf8(kComponentFactoryName);
  return std::nullopt;
}

}  // namespace dictdriver::driver
