#include "modules/engine/logon/logon.h"

#include "modules/engine/engine_error.h"
#include "modules/engine/query/table.h"

namespace dictdriver::engine {

LogonRequest Logon::Request() const {
  return {.driver = driver_name_.value_or(CString()),
          .server = properties_->TextOf(kServerNameProperty),
          .database = properties_->TextOf(kDatabaseNameProperty),
          .user = properties_->TextOf(kUserIdProperty)};
}

bool Logon::Serves(const LogonRequest& wanted) const {
  return grant_ && grant_->request.driver == wanted.driver && grant_->driver->serves(grant_->request, wanted);
}

// A logon that was never told a driver stands for a table without a source, such as one of formulas only.
HRESULT Logon::LogOn() {
  needs_no_source_ = !driver_name_;
  if (IsLoggedOn()) return S_OK;
  MakeKnown();
  // What an earlier attempt left must not be taken to explain some later failure.
  platform::SetErrorInfo(nullptr);
  return Reporting([&] {
    const SourceDriver& driver = Driver();
    const FileLocator locator(engine_settings_->TextOf(kNamedDictionarySetting),
                              engine_settings_->TextOf(kOpenedDictionarySetting));
    LogonRequest request = Request();
    DataSource source = driver.log_on(request, properties_->TextOf(kPasswordProperty), locator);
    grant_ = Grant{&driver, std::move(request), std::move(source)};
  });
}

HRESULT Logon::GetState(LogonState& state) {
  return Assign(state, IsLoggedOn() ? LogonState::kLoggedOn : LogonState::kLoggedOff);
}

// The databases order their joins themselves.
HRESULT Logon::GetCapabilities(RefPtr<IProperties>& capabilities) {
  const auto flags = MakeRef<PropertyList>();
  for (const TextView name : {kApplyInnerJoinsFirst, kSortLinksByJoinType, kSortLinksByLevel}) {
    flags->Define(name, DB_TYPE_BOOLEAN, Variant::Boolean(false));
  }
  return Assign(capabilities, flags);
}

HRESULT Logon::GetDialogProperties(RefPtr<IProperties>& properties) {
  return Reporting([&] {
    const auto dialog = MakeRef<PropertyList>();
    for (const TextView name : Driver().dialog) {
      const CString text = name == kPasswordProperty ? CString() : properties_->TextOf(name);
      dialog->Define(name, DB_TYPE_STRING, Variant::Text(text));
    }
    properties = dialog;
  });
}

// No entry of these dialogs depends on another, so every request has the same answer.
HRESULT Logon::RequestUiProperties(int32_t, TextView, IProperties*, RefPtr<IProperties>& answer) {
  return GetDialogProperties(answer);
}

HRESULT Logon::CreateTable(const TableNames& names, RefPtr<ITable>& table) {
  if (!grant_) return Report(EngineError("The data source is not logged on.", kMoreLogonInfoNeeded));
  return Assign(table, MakeRef<Table>(grant_->source, names));
}

const SourceDriver& Logon::Driver() const {
  CString name = driver_name_.value_or(CString());
  if (const SourceDriver* driver = FindSourceDriver(name)) return *driver;
  // A module that has no driver name at all still shows as the server type.
  if (name.empty()) name = properties_->TextOf(kServerTypeProperty);
  throw EngineError("There is no database driver \"" + ToUtf8(name) + "\".");
}

void Logon::MakeKnown() {
  const std::shared_ptr<KnownLogons> known = known_.lock();
  if (!known) return;
  RefPtr<Logon> self(this);
  if (!known->empty() && !known->back()->IsLoggedOn()) known->pop_back();
  known->push_back(std::move(self));
}

}  // namespace dictdriver::engine
