/*
 * Puts into one sentence which engine module was asked for, whether a setting or the default named
 * it, where it was looked for and what went wrong.
 */
#include "driver/bridge/engine_module.h"

#include "driver/errors/component_modules.h"
#include "platform/contracts/engine.h"
#include "platform/module.h"

namespace dictdriver::driver {
namespace {

using engine::kEngineClass;

CString WhatIsWrong(TextView path, HRESULT result) {
  // A problem with the file itself comes first, because it explains the failure better than the
  // result code, which is consulted only when the file shows none.
  if (std::optional<CString> problem = ModuleFileProblem(path)) return std::move(*problem);
  if (result == E_NOINTERFACE) return u"what it makes is no query engine";
  return u"it does not make the class " + CString(kEngineClass.id);
}

}  // namespace

CString DescribeEngineModuleFailure(HRESULT result) {
  const CString name = ComponentModuleName(kEngineClass);
  const CString place = ComponentSettingPlace(kEngineClass);
  // Without a name there is no location to work out, so this case is answered first.
  if (name.empty()) return u"No module is named for the query engine: " + place + u" is empty.";
  const CString origin = IsComponentModuleNamed(kEngineClass)
                             ? u"as " + place + u" says"
                             : u"the default, since " + place + u" names none";
  const CString path = platform::ModuleLocation(name);
  return u"The query engine \"" + name + u"\" (" + origin + u") could not be loaded from " + path + u": " +
         WhatIsWrong(path, result) + u".";
}

}  // namespace dictdriver::driver
