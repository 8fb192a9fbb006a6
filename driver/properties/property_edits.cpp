#include "driver/properties/property_edits.h"

#include <algorithm>

namespace dictdriver::driver {
namespace {

DbStatus SetValueIf(bool type_matches, DbProperty& property, const void* payload) {
  if (!type_matches) return DB_FAILED;
  SetValue(property, payload);
  return DB_OK;
}

}  // namespace

void SetValue(DbProperty& property, const void* payload) {
  Replace(property.value, NewValue({property.type, payload}));
}

DbStatus SetText(DbProperty& property, const CString& text) {
  return SetValueIf(property.type == DB_TYPE_STRING, property, text.c_str());
}

DbStatus SetBool(DbProperty& property, bool flag) {
  const uint16_t stored = flag;
  return SetValueIf(property.type == DB_TYPE_BOOLEAN, property, &stored);
}

DbStatus SetInt(DbProperty& property, uint32_t number) {
  return SetValueIf(property.type == DB_TYPE_INT32 || property.type == DB_TYPE_UINT32, property, &number);
}

Owned<DbProperty> Detach(DbPropertyCollection& properties, TextView name, TextView fallback_name) {
  const std::optional<size_t> index = IndexOf(&properties, name, fallback_name);
  if (!index) return nullptr;
  Owned<DbProperty> detached(properties.items[*index]);
  std::shift_left(properties.items + *index, properties.items + properties.count, 1);
  --properties.count;
  return detached;
}

bool Remove(DbPropertyCollection& properties, TextView name, TextView fallback_name) {
  return Detach(properties, name, fallback_name) != nullptr;
}

bool SetValueWithFallback(DbPropertyCollection& properties, TextView name, TextView fallback_name,
                          const void* payload) {
  const std::optional<size_t> index = IndexOf(&properties, name, fallback_name);
  if (index) SetValue(*properties.items[*index], payload);
  return index.has_value();
}

bool RemoveRecursive(DbPropertyCollection& properties, TextView name) {
  if (Remove(properties, name)) return true;
  const std::span<DbProperty* const> items = ItemsOf(&properties);
  return std::any_of(items.begin(), items.end(), [&](DbProperty* item) {
    return item && item->children && RemoveRecursive(*item->children, name);
  });
}

}  // namespace dictdriver::driver
