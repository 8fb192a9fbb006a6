// Changing properties after they have been made. No export has a need of these.
#pragma once

#include <cstdint>

#include "driver/properties/properties.h"

namespace dictdriver::driver {

// Copies `payload`, which is of the property's own type.
void SetValue(DbProperty& property, const void* payload);

// DB_FAILED, with the value left as it was, for a property of another type.
DbStatus SetText(DbProperty& property, const CString& text);
DbStatus SetBool(DbProperty& property, bool flag);
DbStatus SetInt(DbProperty& property, uint32_t number);

inline int32_t GetInt(const DbProperty* property, int32_t fallback) {
  return AsInt32(ValueOf(property), fallback);
}

// Each of these finds its property as FindWithFallback does, and answers null or false when there is none.
Owned<DbProperty> Detach(DbPropertyCollection& properties, TextView name, TextView fallback_name = {});
bool Remove(DbPropertyCollection& properties, TextView name, TextView fallback_name = {});
bool SetValueWithFallback(DbPropertyCollection& properties, TextView name, TextView fallback_name,
                          const void* payload);

// Removes the property that FindRecursive finds.
bool RemoveRecursive(DbPropertyCollection& properties, TextView name);

}  // namespace dictdriver::driver
