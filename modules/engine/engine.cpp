// The engine object, which makes all the others, and the module's entry point.

#include "platform/contracts/engine.h"

#include <memory>
#include <new>

#include "modules/engine/logon/logon.h"
#include "modules/engine/query/condition.h"
#include "modules/engine/query/link.h"
#include "modules/engine/query/query.h"

namespace dictdriver::engine {
namespace {

class LogonItem final : public Implements<ILogonItem> {
 public:
  explicit LogonItem(RefPtr<Logon> logon) : logon_(std::move(logon)) {}

  HRESULT GetLogon(RefPtr<ILogon>& logon) override {
    return Assign(logon, logon_->IsLoggedOn() ? nullptr : logon_);
  }

 private:
  RefPtr<Logon> logon_;
};

class Engine final : public Implements<IEngine> {
 public:
  // The first two are for the driver to set, and change nothing here: an engine shares no state with
  // another, and never shows a dialog.
  Engine() {
    settings_->Define(kThreadSafeModeSetting, DB_TYPE_BOOLEAN, Variant::Boolean(false));
    settings_->Define(kRuntimeLocationSetting, DB_TYPE_INT32, Variant::Integer(0));
    settings_->Define(kNamedDictionarySetting, DB_TYPE_STRING, Variant());
    settings_->Define(kOpenedDictionarySetting, DB_TYPE_STRING, Variant());
  }

  // Messages are English, as those of the databases are.
  HRESULT SetLanguage(TextView) override { return S_OK; }

  HRESULT GetSettings(RefPtr<IProperties>& settings) override { return Assign(settings, settings_); }

  HRESULT GetLogonItems(RefPtr<ICollection<ILogonItem>>& items) override {
    const auto list = MakeRef<ComponentList<ILogonItem>>();
    for (const RefPtr<Logon>& logon : *logons_) list->Add(MakeRef<LogonItem>(logon).get());
    return Assign(items, list);
  }

  HRESULT FindLogon(ILogon* wanted, RefPtr<ILogon>& found) override {
    const auto* description = dynamic_cast<const Logon*>(wanted);
    if (!description) return E_INVALIDARG;
    const LogonRequest request = description->Request();
    for (const RefPtr<Logon>& logon : *logons_) {
      if (logon->Serves(request)) return Assign(found, logon);
    }
    return E_FAIL;
  }

  HRESULT CreateLogon(RefPtr<ILogon>& logon) override {
    return Assign(logon, MakeRef<Logon>(settings_, logons_));
  }
  HRESULT CreateProperty(RefPtr<IProperty>& property) override { return Assign(property, NewProperty()); }
  HRESULT CreateQuery(RefPtr<IQuery>& query) override { return Assign(query, NewQuery()); }
  HRESULT CreateLink(RefPtr<ILink>& link) override { return Assign(link, MakeRef<Link>()); }
  HRESULT CreateCondition(RefPtr<ICondition>& condition) override {
    return Assign(condition, MakeRef<Condition>());
  }
  HRESULT CreateRange(RefPtr<IRange>& range) override { return Assign(range, MakeRef<Range>()); }

 private:
  RefPtr<PropertyList> settings_ = MakeRef<PropertyList>();
  std::shared_ptr<KnownLogons> logons_ = std::make_shared<KnownLogons>();
};

}  // namespace

extern "C" DB_EXPORT HRESULT CreateComponentObject(const char16_t* class_id, Component** object) try {
  if (!object) return E_POINTER;
  if (ViewOf(class_id) != kEngineClass.id) return REGDB_E_CLASSNOTREG;
  *object = MakeRef<Engine>().Detach();
  return S_OK;
} catch (const std::bad_alloc&) {
  return E_OUTOFMEMORY;
}

}  // namespace dictdriver::engine
