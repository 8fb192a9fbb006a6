/*
 * Creates a component by loading the module that the settings, or else the class's default, name
 * and calling the factory it exports.
 */
#include "platform/component.h"

#include "platform/module.h"
#include "platform/settings.h"

namespace dictdriver::platform {

HRESULT CreateComponent(const ComponentClass& type, RefPtr<Component>& object) {
  // Cleared first, so that a caller who gets a failure is not left holding an earlier object.
  object = nullptr;
  const CString path = ReadSetting(u"Components", type.id, type.default_module);
  const Module module = Module::Load(path, Module::Residence::kPermanent);
  auto* factory = module.Find<ComponentFactory>(kComponentFactoryName);
  if (!factory) return REGDB_E_CLASSNOTREG;

  Component* created = nullptr;
  // The copy supplies the terminating NUL that a TextView need not have.
  const HRESULT result = factory(CString(type.id).c_str(), &created);
  if (Succeeded(result)) object = RefPtr<Component>::Adopt(created);
  return result;
}

}  // namespace dictdriver::platform
