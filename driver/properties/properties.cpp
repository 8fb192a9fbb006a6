#include "driver/properties/properties.h"

#include <utility>

namespace dictdriver::driver {
namespace {

std::optional<size_t> IndexOfText(std::span<DbProperty* const> items, const char16_t* DbProperty::*text,
                                  TextView wanted) {
  for (size_t index = 0; index < items.size(); ++index) {
    if (EqualsIgnoringAsciiCase(ViewOf(Member(items[index], text)), wanted)) return index;
  }
  return std::nullopt;
}

}  // namespace

Owned<DbProperty> NewProperty(TextView name, ScalarView value) {
  Owned<DbProperty> property = NewRecord<DbProperty>();
  SetText(property->name, name);
  property->type = value.type;
  SetScalar(*property->value, CopyDriverValue(value));
  return property;
}

void Add(DbPropertyCollection& properties, Owned<DbProperty> property) {
  if (!property) return;
  if (KindOf(property->value) == DB_VALUE_NONE) SetScalar(*property->value, {});
  Append(properties.count, properties.items, std::move(property));
}

void AddChild(DbProperty& parent, Owned<DbProperty> child) {
  if (!child) return;
  if (!parent.children) parent.children = NewRecord<DbPropertyCollection>().release();
  Add(*parent.children, std::move(child));
}

void AddCopy(DbPropertyCollection& properties, const DbProperty* source) {
  if (source) Add(properties, CopyRecord(source));
}

void AddAll(DbPropertyCollection& properties, const DbPropertyCollection* source) {
  for (const DbProperty* property : ItemsOf(source)) AddCopy(properties, property);
}

void AddNew(DbPropertyCollection& properties, const char16_t* name, const char16_t* alias,
            const char16_t* description, DbValueType type, uint32_t flags, const DbValue* value) {
  Owned<DbProperty> property = NewRecord<DbProperty>();
  SetText(property->name, name);
  SetText(property->alias, alias);
  SetText(property->description, description);
  property->type = property->value->type = type;
  property->flags = flags;
  Assign(*property->value, value);
  Append(properties.count, properties.items, std::move(property));
}

void Clear(DbPropertyCollection& properties) noexcept {
  RecordDestroyer<DbPropertyCollection> parts(properties);
  Layout<DbPropertyCollection>::Describe(parts);
  properties.count = 0;
  properties.items = nullptr;
}

std::optional<size_t> IndexOf(const DbPropertyCollection* properties, TextView name, TextView fallback_name) {
  for (const TextView wanted : {name, fallback_name}) {
    if (wanted.empty()) continue;
    for (const auto text : {&DbProperty::name, &DbProperty::alias}) {
      if (const std::optional<size_t> index = IndexOfText(ItemsOf(properties), text, wanted)) return index;
    }
  }
  return std::nullopt;
}

const DbProperty* FindWithFallback(const DbPropertyCollection* properties, TextView name,
                                   TextView fallback_name) {
  const std::optional<size_t> index = IndexOf(properties, name, fallback_name);
  return index ? properties->items[*index] : nullptr;
}

const DbValue* FindValueWithFallback(const DbPropertyCollection* properties, TextView name,
                                     TextView fallback_name) {
  return ValueOf(FindWithFallback(properties, name, fallback_name));
}

const DbProperty* FindRecursive(const DbPropertyCollection* properties, TextView name, Depth depth) {
  if (const DbProperty* found = FindWithFallback(properties, name)) return found;
  for (const DbProperty* item : ItemsOf(properties)) {
    if (const DbProperty* found = FindRecursive(ChildrenOf(item), name, depth.Deeper())) return found;
  }
  return nullptr;
}

const DbValue* FindValue(const DbPropertyCollection* properties, TextView name) {
  return ValueOf(FindRecursive(properties, name));
}

void CopyChildrenOf(const DbPropertyCollection* source, TextView name, DbPropertyCollection& target) {
  for (const DbProperty* item : ItemsOf(source)) {
    for (const DbProperty* child : ItemsOf(ChildrenOf(FindRecursive(ChildrenOf(item), name)))) {
      if (!child) continue;
      AddNew(target, Member(child, &DbProperty::name), Member(child, &DbProperty::alias),
             Member(child, &DbProperty::description), Member(child, &DbProperty::type),
             Member(child, &DbProperty::flags), ValueOf(child));
    }
  }
}

Owned<DbPropertyCollection> HostAnswers(const DbPropertyCollection* properties) {
  Owned<DbPropertyCollection> answers = NewRecord<DbPropertyCollection>();
  CopyChildrenOf(properties, DB_INFO_TAB_PROPERTIES, *answers);
  if (answers->count == 0) AddAll(*answers, properties);
  return answers;
}

}  // namespace dictdriver::driver
