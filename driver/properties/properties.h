// Properties and their collections. As with values, whatever is const may be the host's or null, and whatever
// is changed is the driver's own. Names are matched without regard to the case of A to Z.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "driver/values/value.h"

namespace dictdriver::driver {

// Null items are among them.
inline std::span<DbProperty* const> ItemsOf(const DbPropertyCollection* properties) {
  return ListMember(properties, &DbPropertyCollection::count, &DbPropertyCollection::items);
}
inline const DbPropertyCollection* ChildrenOf(const DbProperty* property) {
  return Member(property, &DbProperty::children);
}
inline const DbValue* ValueOf(const DbProperty* property) { return Member(property, &DbProperty::value); }

inline bool GetBool(const DbProperty* property, bool fallback) { return AsBool(ValueOf(property), fallback); }
inline CString ValueText(const DbProperty* property) { return ToString(ValueOf(property)); }

// The property has the type of `value`, and a copy of its data if there is any.
Owned<DbProperty> NewProperty(TextView name, ScalarView value = {});
// A null text gives a value without payload.
inline Owned<DbProperty> NewTextProperty(TextView name, const char16_t* text) {
  return NewProperty(name, {DB_TYPE_STRING, text});
}

// These all append, also when the name is there already, and pass over null.
void Add(DbPropertyCollection& properties, Owned<DbProperty> property);
void AddChild(DbProperty& parent, Owned<DbProperty> child);
void AddCopy(DbPropertyCollection& properties, const DbProperty* source);
void AddAll(DbPropertyCollection& properties, const DbPropertyCollection* source);
// A property without children. Without a `value` it gets an empty one of its type.
void AddNew(DbPropertyCollection& properties, const char16_t* name, const char16_t* alias,
            const char16_t* description, DbValueType type, uint32_t flags, const DbValue* value);

void Clear(DbPropertyCollection& properties) noexcept;

// The first item of that name, or else the first with that alias; then the same for the fallback. An empty
// name matches nothing.
std::optional<size_t> IndexOf(const DbPropertyCollection* properties, TextView name,
                              TextView fallback_name = {});
const DbProperty* FindWithFallback(const DbPropertyCollection* properties, TextView name,
                                   TextView fallback_name = {});
const DbValue* FindValueWithFallback(const DbPropertyCollection* properties, TextView name,
                                     TextView fallback_name = {});

// Searches a whole level before the levels below it, and one branch to its end before the next.
const DbProperty* FindRecursive(const DbPropertyCollection* properties, TextView name, Depth depth = {});
const DbValue* FindValue(const DbPropertyCollection* properties, TextView name);

// Looks below each item of `source` for a property of that name, and appends its children without theirs.
void CopyChildrenOf(const DbPropertyCollection* source, TextView name, DbPropertyCollection& target);

// What the host has answered: the input properties of its dialog's tabs, or all of them when it has no tabs.
Owned<DbPropertyCollection> HostAnswers(const DbPropertyCollection* properties);

}  // namespace dictdriver::driver
