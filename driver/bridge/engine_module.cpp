#include "driver/bridge/engine_module.h"

#include "platform/component.h"
#include "platform/contracts/engine.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/settings.h"

namespace dictdriver::driver {
namespace {

constexpr TextView kComponentsSection = u"Components";

CString SettingPlace() {
  return CString(engine::kEngineClass.id) + u" in [" + CString(kComponentsSection) + u"] of " +
         platform::JoinPath(platform::SettingsFolder(), platform::kSettingsFile);
}

CString WhatIsWrong(TextView path, HRESULT result) {
  const auto status = platform::GetFileSystem().Status(path);
  if (!status) return u"there is no such file";
  if (status->is_folder) return u"it is a folder";
  if (result == E_NOINTERFACE) return u"what it makes is no query engine";
  const platform::Module module = platform::Module::Load(path);
  if (!module) return u"it is no module that can be loaded here, or a library that it needs is missing";
  if (!module.Find<ComponentFactory>(kComponentFactoryName))
    return u"it does not export " + FromUtf8(kComponentFactoryName);
  return u"it does not make the class " + CString(engine::kEngineClass.id);
}

}  // namespace

CString DescribeEngineModuleFailure(HRESULT result) {
  const bool named = platform::GetSettings()
                         .Read(platform::kSettingsFile, kComponentsSection, engine::kEngineClass.id)
                         .has_value();
  const CString name =
      platform::ReadSetting(kComponentsSection, engine::kEngineClass.id, engine::kEngineClass.default_module);
  if (name.empty()) return u"No module is named for the query engine: " + SettingPlace() + u" is empty.";
  const CString origin =
      named ? u"as " + SettingPlace() + u" says" : u"the default, since " + SettingPlace() + u" names none";
  const CString path = platform::ModuleLocation(name);
  return u"The query engine \"" + name + u"\" (" + origin + u") could not be loaded from " + path + u": " +
         WhatIsWrong(path, result) + u".";
}

}  // namespace dictdriver::driver
