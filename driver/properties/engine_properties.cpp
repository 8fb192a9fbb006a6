#include "driver/properties/engine_properties.h"

#include "driver/errors/engine_calls.h"
#include "driver/values/variants.h"

namespace dictdriver::driver {
namespace {

using engine::IProperties;
using engine::IProperty;

struct TextAttribute {
  const char16_t* DbProperty::*member;
  HRESULT (IProperty::*get)(CString&);
  HRESULT (IProperty::*set)(TextView);
};

constexpr TextAttribute kTextAttributes[] = {
    {&DbProperty::name, &IProperty::GetName, &IProperty::SetName},
    {&DbProperty::alias, &IProperty::GetAlias, &IProperty::SetAlias},
    {&DbProperty::description, &IProperty::GetDescription, &IProperty::SetDescription},
};

template <typename Visit>
void ForEachReadable(IProperties& properties, Visit visit) {
  int32_t count = 0;
  if (!Attempt(properties.GetCount(count))) return;
  for (int32_t index = 0; index < count; ++index) {
    RefPtr<IProperty> item;
    if (Attempt(properties.GetItem(index, item)) && item) visit(*item);
  }
}

RefPtr<IProperties> EngineChildren(IProperty& property) {
  RefPtr<IProperties> children;
  return Attempt(property.GetChildren(children)) ? children : nullptr;
}

}  // namespace

Owned<DbProperty> PropertyFromEngine(IProperty& source, Depth depth) {
  Owned<DbProperty> property = NewRecord<DbProperty>();
  for (const TextAttribute& attribute : kTextAttributes) {
    CString text;
    if (Attempt((source.*attribute.get)(text)) && !text.empty()) SetText((*property).*attribute.member, text);
  }
  Attempt(source.GetType(property->type));
  Attempt(source.GetFlags(property->flags));
  Variant value;
  Attempt(source.GetValue(&value));
  VariantToDbValue(value, *property->value);

  if (const RefPtr<IProperties> children = EngineChildren(source)) {
    ForEachReadable(
        *children, [&](IProperty& child) { AddChild(*property, PropertyFromEngine(child, depth.Deeper())); });
  }
  return property;
}

DbStatus CollectionFromEngine(IProperties& source, DbPropertyCollection& target) {
  DbStatus last = DB_OK;
  ForEachReadable(source,
                  [&](IProperty& item) { last = StatusOf([&] { Add(target, PropertyFromEngine(item)); }); });
  return last;
}

void PropertyToEngine(const DbProperty& source, IProperty& target, engine::IEngine& engine, Depth depth) {
  for (const TextAttribute& attribute : kTextAttributes) {
    Attempt((target.*attribute.set)(ViewOf(Member(&source, attribute.member))));
  }
  Attempt(target.SetType(Member(&source, &DbProperty::type)));
  Attempt(target.SetValue(PropertyValueToVariant(ValueOf(&source))));
  if (!ItemsOf(ChildrenOf(&source)).empty()) {
    if (const RefPtr<IProperties> children = EngineChildren(target)) {
      CollectionToEngine(source.children, *children, engine, depth.Deeper());
    }
  }
  Attempt(target.SetFlags(Member(&source, &DbProperty::flags)));
}

void CollectionToEngine(const DbPropertyCollection* source, IProperties& target, engine::IEngine& engine,
                        Depth depth) {
  for (const DbProperty* item : ItemsOf(source)) {
    if (!item) continue;
    RefPtr<IProperty> property;
    Require(Attempt(engine.CreateProperty(property)) && property && Attempt(target.Add(property.get())));
    PropertyToEngine(*item, *property, engine, depth);
  }
}

Variant PropertyValueToVariant(const DbValue* value, Depth depth) {
  switch (KindOf(value)) {
    case DB_VALUE_NONE: return {};
    case DB_VALUE_SCALAR: return DriverValueToVariant(ScalarOf(value));
    case DB_VALUE_ARRAY:
      return ArrayToVariant(
          value, [&](const DbValue* item) { return PropertyValueToVariant(item, depth.Deeper()); });
    default: throw Failure(DB_FAILED);
  }
}

}  // namespace dictdriver::driver
