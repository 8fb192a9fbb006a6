#include "tests/kit/metadata_component.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/contracts/metadata.h"
#include "platform/variant.h"

namespace dictdriver::kit {
namespace {

// Shared by all the objects of one component, so that any of their calls can be the one that fails.
class Calls {
 public:
  void FailAt(int number) { until_failure_ = number; }

  template <typename T, typename Value>
  HRESULT Answer(T& target, Value&& value) {
    if (--until_failure_ == 0) return E_FAIL;
    target = std::forward<Value>(value);
    return S_OK;
  }

 private:
  int until_failure_ = 0;
};

template <typename Interface, typename Data>
class Object : public Implements<Interface> {
 public:
  Object(std::shared_ptr<Calls> calls, Data data) : calls_(std::move(calls)), data_(std::move(data)) {}

 protected:
  template <typename T, typename Value>
  HRESULT Answer(T& target, Value&& value) {
    return calls_->Answer(target, std::forward<Value>(value));
  }
  template <typename Child, typename T, typename ChildData>
  HRESULT AnswerNew(RefPtr<T>& target, const ChildData& data) {
    return Answer(target, MakeRef<Child>(calls_, data));
  }

  std::shared_ptr<Calls> calls_;
  Data data_;
};

template <typename Interface, typename Item, typename Data>
struct Collection : Object<MetadataCollection<Interface>, std::vector<Data>> {
  using Object<MetadataCollection<Interface>, std::vector<Data>>::Object;

  HRESULT GetCount(int32_t& count) override { return this->Answer(count, this->data_.size()); }
  HRESULT GetItem(int32_t index, RefPtr<Interface>& item) override {
    return this->template AnswerNew<Item>(item, this->data_.at(index));
  }
};

template <typename Interface, typename Item, typename Data>
struct Group : Object<MetadataGroup<Interface>, std::vector<Data>> {
  using Object<MetadataGroup<Interface>, std::vector<Data>>::Object;

  HRESULT GetItems(RefPtr<MetadataCollection<Interface>>& items) override {
    return this->template AnswerNew<Collection<Interface, Item, Data>>(items, this->data_);
  }
};

struct FieldData {
  CString name;
  CString table;  // empty for a formula
  CString source;
};

struct Field : Object<MetadataField, FieldData> {
  using Object::Object;

  HRESULT GetName(CString& name) override { return Answer(name, data_.name); }
  HRESULT GetHelpText(CString& text) override { return Answer(text, u"About " + data_.name); }
  HRESULT GetSourceName(CString& name) override { return Answer(name, data_.source); }
  HRESULT GetUserType(CString& number) override { return Answer(number, u"7"); }
  HRESULT GetProperty(TextView name, VARIANT* value) override {
    Variant table;
    const HRESULT result = name == u"table" ? Answer(table, Variant::Text(data_.table)) : E_INVALIDARG;
    *value = table.Detach();
    return result;
  }
  HRESULT GetFormula(RefPtr<Component>& formula) override {
    return Answer(formula, RefPtr<Component>(data_.table.empty() ? this : nullptr));
  }
};

struct TableData {
  CString name;
  std::vector<FieldData> fields;
};

struct Table : Object<MetadataTable, TableData> {
  using Object::Object;
  using Fields = RefPtr<MetadataCollection<MetadataField>>;

  HRESULT GetName(CString& name) override { return Answer(name, data_.name); }
  HRESULT GetHelpText(CString& text) override { return Answer(text, u"About " + data_.name); }
  HRESULT GetFieldCount(uint16_t& count) override { return Answer(count, data_.fields.size()); }
  HRESULT GetFields(Fields& fields) override {
    return AnswerNew<Collection<MetadataField, Field, FieldData>>(fields, data_.fields);
  }
  HRESULT GetDatabaseFieldCount(uint16_t& count) override { return GetFieldCount(count); }
  HRESULT GetDatabaseFields(Fields& fields) override { return GetFields(fields); }
};

struct Graphic : Object<MetadataGraphic, CString> {
  using Object::Object;

  HRESULT GetName(CString& name) override { return Answer(name, data_); }
  HRESULT GetFileName(CString& name) override { return Answer(name, data_ + u".bmp"); }
  HRESULT GetDirectory(CString& directory) override { return Answer(directory, u"D:\\art\\"); }
};

struct OneName : Object<MetadataNames, CString> {
  using Object::Object;

  HRESULT GetItem(int32_t index, CString& name) override {
    return index == 0 ? Answer(name, data_) : E_INVALIDARG;
  }
};

struct SideData {
  CString table;
  CString key;
};

struct Side : Object<MetadataLinkSide, SideData> {
  using Object::Object;

  HRESULT GetTableName(CString& name) override { return Answer(name, data_.table); }
  HRESULT GetKeyNames(RefPtr<MetadataNames>& names) override { return AnswerNew<OneName>(names, data_.key); }
};

struct LinkData {
  SideData from;
  SideData to;
};

struct Link : Object<MetadataLink, LinkData> {
  using Object::Object;

  HRESULT GetHelpText(CString& text) override { return Answer(text, u"Who ordered"); }
  HRESULT GetFromSide(RefPtr<MetadataLinkSide>& side) override { return AnswerNew<Side>(side, data_.from); }
  HRESULT GetToSide(RefPtr<MetadataLinkSide>& side) override { return AnswerNew<Side>(side, data_.to); }
  HRESULT GetFromFieldCount(uint16_t& count) override { return Answer(count, 1); }
  HRESULT GetToIndexCount(uint16_t& count) override { return Answer(count, 1); }
  HRESULT GetLookupType(CString& number) override { return Answer(number, u" +2nd"); }
  HRESULT GetPartMatch(uint16_t&) override { return E_NOTIMPL; }
  HRESULT GetJoinType(CString& number) override { return Answer(number, u"4"); }
};

using Tables = Collection<MetadataTable, Table, TableData>;

std::vector<LinkData> ShopLinks() { return {{{u"Orders", u"Customer"}, {u"Customers", u"Id"}}}; }

struct View : Object<MetadataView, CString> {
  using Object::Object;

  bool IsEmpty() const { return data_ == u"Stock.old"; }

  HRESULT GetName(CString& name) override { return Answer(name, data_); }
  HRESULT GetTables(RefPtr<MetadataCollection<MetadataTable>>& tables) override {
    const std::vector<TableData> sales = {{u"Buyers", {{u"Who", u"Customers", u"Name"}}},
                                          {u"Totals", {{u"Sum"}}}};
    return AnswerNew<Tables>(tables, IsEmpty() ? std::vector<TableData>() : sales);
  }
  HRESULT GetGraphics(RefPtr<MetadataGroup<MetadataGraphic>>& graphics) override {
    if (IsEmpty()) return S_OK;
    return AnswerNew<Group<MetadataGraphic, Graphic, CString>>(graphics, std::vector<CString>{u"Logo"});
  }
  HRESULT GetLinks(RefPtr<MetadataGroup<MetadataLink>>& links) override {
    return IsEmpty() ? S_OK : AnswerNew<Group<MetadataLink, Link, LinkData>>(links, ShopLinks());
  }
};

// Its data is the source that it has opened.
struct Root : Object<MetadataComponent, CString> {
  Root() : Object(std::make_shared<Calls>(), {}) {}

  HRESULT SetModuleName(TextView name) override {
    knows_module = name == u"tesmarq.dll";
    return S_OK;
  }
  HRESULT Open(TextView document, TextView source, TextView, int32_t flag, bool& opened) override {
    if (!knows_module || document != u"MetaDataOpen.xml" || flag != 1) return E_INVALIDARG;
    data_ = source;
    if (source.starts_with(kMetadataSourceFailing)) {
      calls_->FailAt(std::stoi(ToUtf8(source.substr(kMetadataSourceFailing.size()))));
    }
    return Answer(opened, source != kMetadataSourceUnknown);
  }
  HRESULT GetSecurityText(CString& text) override {
    return Answer(text, data_ == kMetadataSourceSecured ? u"Managers only" : u"");
  }
  HRESULT GetVersionText(CString& text) override {
    const bool chosen = data_.starts_with(kMetadataSourceVersion);
    return Answer(text, chosen ? data_.substr(kMetadataSourceVersion.size()) : u"1.1B");
  }
  HRESULT GetViews(RefPtr<MetadataCollection<MetadataView>>& views) override {
    return AnswerNew<Collection<MetadataView, View, CString>>(
        views, std::vector<CString>{u"Stock.old", u"Sales", u""});
  }
  HRESULT GetTables(RefPtr<MetadataCollection<MetadataTable>>& tables) override {
    const std::vector<TableData> all = {
        {u"Orders", {{u"Id", u"Orders", u"Id"}, {u"Customer", u"Orders", u"Customer"}}},
        {u"Customers", {{u"Id", u"Customers", u"Id"}, {u"Name", u"Customers", u"Name"}}}};
    return AnswerNew<Tables>(tables, all);
  }
  HRESULT GetLinks(RefPtr<MetadataCollection<MetadataLink>>& links) override {
    return AnswerNew<Collection<MetadataLink, Link, LinkData>>(links, ShopLinks());
  }

  bool knows_module = false;
};

}  // namespace

extern "C" DB_EXPORT HRESULT CreateComponentObject(const char16_t* class_id, Component** object) {
  if (class_id != kMetadataComponentClass.id) return REGDB_E_CLASSNOTREG;
  *object = MakeRef<Root>().Detach();
  return S_OK;
}

}  // namespace dictdriver::kit
