// Named values: the engine's settings, and the properties and capabilities of a logon.
#pragma once

#include "modules/engine/component_list.h"
#include "platform/variant.h"

namespace dictdriver::engine {

RefPtr<IProperty> NewProperty();

// A property is found by its name, else by its alias, ignoring the case of A to Z.
class PropertyList final : public ComponentList<IProperty> {
 public:
  HRESULT FindItem(TextView name, RefPtr<IProperty>& item) override;

  void Define(TextView name, DbValueType type, const VARIANT& value);

  // Empty when there is no such property, or its value has no text.
  CString TextOf(TextView name);
};

}  // namespace dictdriver::engine
