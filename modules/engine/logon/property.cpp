#include "modules/engine/logon/property.h"

#include <new>

namespace dictdriver::engine {
namespace {

class Property final : public Implements<IProperty> {
 public:
  HRESULT GetName(CString& name) override { return Assign(name, name_); }
  HRESULT SetName(TextView name) override { return Assign(name_, name); }
  HRESULT GetAlias(CString& alias) override { return Assign(alias, alias_); }
  HRESULT SetAlias(TextView alias) override { return Assign(alias_, alias); }
  HRESULT GetDescription(CString& description) override { return Assign(description, description_); }
  HRESULT SetDescription(TextView description) override { return Assign(description_, description); }
  HRESULT GetValue(VARIANT* value) override { return Assign(*value, Variant(value_).Detach()); }
  HRESULT SetValue(const VARIANT& value) override { return Assign(value_, Variant(value)); }
  HRESULT GetType(DbValueType& type) override { return Assign(type, type_); }
  HRESULT SetType(DbValueType type) override { return Assign(type_, type); }
  HRESULT GetFlags(uint32_t& flags) override { return Assign(flags, flags_); }
  HRESULT SetFlags(uint32_t flags) override { return Assign(flags_, flags); }
  HRESULT GetChildren(RefPtr<IProperties>& children) override { return Assign(children, children_); }

 private:
  CString name_;
  CString alias_;
  CString description_;
  Variant value_;
  DbValueType type_ = DB_TYPE_NONE;
  uint32_t flags_ = 0;
  RefPtr<PropertyList> children_ = MakeRef<PropertyList>();
};

}  // namespace

RefPtr<IProperty> NewProperty() { return MakeRef<Property>(); }

HRESULT PropertyList::FindItem(TextView name, RefPtr<IProperty>& item) {
  CString text;
  for (const auto get_text : {&IProperty::GetName, &IProperty::GetAlias}) {
    for (const RefPtr<IProperty>& property : items()) {
      if (Succeeded((*property.*get_text)(text)) && EqualsIgnoringAsciiCase(text, name)) {
        return Assign(item, property);
      }
    }
  }
  return E_INVALIDARG;
}

void PropertyList::Define(TextView name, DbValueType type, const VARIANT& value) {
  const RefPtr<IProperty> property = NewProperty();
  property->SetName(name);
  property->SetType(type);
  property->SetValue(value);
  Add(property.get());
}

CString PropertyList::TextOf(TextView name) {
  RefPtr<IProperty> property;
  Variant value;
  if (Failed(FindItem(name, property)) || Failed(property->GetValue(&value))) return {};
  const HRESULT result = VariantChangeType(value, value, VT_BSTR);
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
  return Succeeded(result) ? CString(BstrView(value.bstrVal)) : CString();
}

}  // namespace dictdriver::engine
