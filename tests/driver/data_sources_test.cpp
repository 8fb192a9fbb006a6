/*
 * Puts a recording engine in the place of the real one and checks which logons DataSources
 * attempts, in what order and with which properties. The engine hands out logons that add a line
 * to its list for each attempt and judge the properties they were given. The fixture builds one
 * table for each planned source and logs on over the default view. Logons last from one call to
 * the next within a test, so the order of the calls matters.
 */
#include "driver/bridge/data_sources.h"

#include <gmock/gmock.h>

#include "driver/bridge/legacy_driver_names.h"
#include "driver/properties/engine_properties.h"
#include "tests/driver/driver_fixture.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::driver {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// A server wants its own name as the password. A file source needs nothing.
class RecordingLogon final : public Implements<ILogon> {
 public:
  // The list belongs to the engine and is held by reference, so the engine has to outlive its
  // logons.
  RecordingLogon(RefPtr<IProperties> properties, std::vector<std::string>& attempts)
      : properties_(std::move(properties)), attempts_(attempts) {}

  HRESULT LogOn() override {
    const auto given = NewRecord<DbPropertyCollection>();
    CollectionFromEngine(*properties_, *given);
    const auto text = [&](TextView name) { return ValueText(FindWithFallback(given.get(), name)); };
    const CString place = text(kServerNameProperty) + text(kDataFileProperty);
    const CString password = text(kPasswordProperty);
    // Noted before the decision, so that refused attempts show too. A server attempt reads
    // "odbc/one/one", that of a file "qvdb_lgpcdb/a.db/" with no password.
    attempts_.push_back(ToUtf8(driver_ + u"/" + place + u"/" + password));
    if (driver_ == u"odbc" && (place.empty() || password != place)) return kMoreLogonInfoNeeded;
    state_ = engine::LogonState::kLoggedOn;
    return S_OK;
  }
  HRESULT SetDriverName(TextView name) override { return driver_ = name, S_OK; }
  HRESULT GetProperties(RefPtr<IProperties>& properties) override { return properties = properties_, S_OK; }
  HRESULT GetState(engine::LogonState& state) override { return state = state_, S_OK; }
  // Answers with the logon's own properties, so a property passed to the logon comes back as a
  // capability.
  HRESULT GetCapabilities(RefPtr<IProperties>& flags) override { return flags = properties_, S_OK; }
  HRESULT GetDialogProperties(RefPtr<IProperties>&) override { return E_NOTIMPL; }
  HRESULT RequestUiProperties(int32_t, TextView, IProperties*, RefPtr<IProperties>&) override {
    return E_NOTIMPL;
  }
  HRESULT CreateTable(const TableNames&, RefPtr<ITable>&) override { return E_NOTIMPL; }

 private:
  RefPtr<IProperties> properties_;
  std::vector<std::string>& attempts_;
  CString driver_;
  engine::LogonState state_ = engine::LogonState::kLoggedOff;
};

// Never finds an earlier logon, so that every attempt of the driver shows.
class RecordingEngine final : public Implements<IEngine> {
 public:
  HRESULT CreateLogon(RefPtr<ILogon>& logon) override {
    // The collection for a logon is the children of a new property of the real engine, so no two
    // logons share one.
    const auto holder = Obtain(*real_, &IEngine::CreateProperty);
    logon = MakeRef<RecordingLogon>(Obtain(*holder, &IProperty::GetChildren), attempts);
    return S_OK;
  }
  HRESULT CreateProperty(RefPtr<IProperty>& property) override { return real_->CreateProperty(property); }
  HRESULT FindLogon(ILogon*, RefPtr<ILogon>&) override { return E_FAIL; }
  HRESULT SetLanguage(TextView) override { return E_NOTIMPL; }
  HRESULT GetSettings(RefPtr<IProperties>&) override { return E_NOTIMPL; }
  HRESULT GetLogonItems(RefPtr<ICollection<ILogonItem>>&) override { return E_NOTIMPL; }
  HRESULT CreateQuery(RefPtr<IQuery>&) override { return E_NOTIMPL; }
  HRESULT CreateLink(RefPtr<ILink>&) override { return E_NOTIMPL; }
  HRESULT CreateCondition(RefPtr<ICondition>&) override { return E_NOTIMPL; }
  HRESULT CreateRange(RefPtr<IRange>&) override { return E_NOTIMPL; }

  std::vector<std::string> attempts;  // "driver/place/password"

 private:
  RefPtr<IEngine> real_ = NewEngine();
};

class DataSourcesTest : public DriverTest {
 protected:
  // Tables are named T0, T1 and so on after the place of their source in the list, and LogonOf
  // takes the same index.
  void OpenWith(const std::vector<kit::SourcePlan>& sources) {
    kit::DictionaryBuilder builder;
    for (const kit::SourcePlan& source : sources) {
      builder.AddTable({u"T" + IntegerText(&source - sources.data()), source, {{u"Id", DB_TYPE_INT32}}});
    }
    view_ = &DefaultView(Open(builder));
  }

  // The list is emptied first, so that a test sees the attempts of its last call alone. A failure
  // thrown by the logon comes back as its status.
  DbStatus Logon(const Owned<DbPropertyCollection>& properties, bool use_host_properties = true) {
    engine_->attempts.clear();
    return StatusOf([&] { sources_.Logon(*view_, {properties.get(), use_host_properties}, *wanted_); });
  }

  ILogon* LogonOf(size_t table) const {
    return sources_.LogonOf(*view_->GetTable(table)->GetPhysicalTable());
  }

  // Set by OpenWith, which has to run before Logon or LogonOf. The view belongs to the connection
  // that the base class keeps.
  DictionaryView* view_ = nullptr;
  RefPtr<RecordingEngine> engine_ = MakeRef<RecordingEngine>();
  // Built from engine_ and therefore declared after it, which also destroys it first.
  DataSources sources_{*engine_};
  Owned<DbPropertyCollection> wanted_ = NewRecord<DbPropertyCollection>();
};

TEST_F(DataSourcesTest, EachSourceLogsOnOnceAndSeesOnlyItsOwnPassword) {
  const auto first = kit::OnServer(u"LGODBC", u"one", u"db");
  OpenWith({first, kit::InFile(u"a.dbf"), kit::OnServer(u"lgodbc", u"two", u"db", u"ann"), first,
            kit::InFile(u"b.dbf")});

  EXPECT_EQ(Logon(Texts({{u"Password", u"one"}})), DB_MORE_LOGON_INFO_NEEDED);
  // The first server is tried without a name and then with its own, where the password "one" fits.
  // The two dbf files need one attempt between them. The server "two" is tried without the
  // password meant for "one" and stays logged off.
  EXPECT_THAT(engine_->attempts, ElementsAre("odbc//one", "odbc/one/one", "qvdb_lgxbase//", "odbc/two/"));
  EXPECT_THAT(Listed(wanted_.get()), ElementsAre("UserId=ann", "Password=", "PreQEServerType=lgodbc",
                                                 "PreQEServerName=two", "PreQEDatabaseName=db"));
  EXPECT_EQ(LogonOf(2), nullptr);

  EXPECT_EQ(Logon(Texts({{u"PreQEServerName", u"two"}, {u"Password", u"two"}})), DB_OK);
  // The other sources are logged on already, so just the one that failed is attempted again.
  EXPECT_THAT(engine_->attempts, ElementsAre("odbc/two/two"));
  EXPECT_EQ(LogonOf(0), LogonOf(3));
  EXPECT_EQ(LogonOf(1), LogonOf(4));
  EXPECT_NE(LogonOf(0), LogonOf(2));

  // With every source logged on, even a password that fits none of them leads to no attempt.
  EXPECT_EQ(Logon(Texts({{u"Password", u"again"}})), DB_OK);
  EXPECT_THAT(engine_->attempts, IsEmpty());
}

TEST_F(DataSourcesTest, AnAnswerOfAnyTypeIsReadAsText) {
  OpenWith({kit::OnServer(u"lgodbc", u"4711", u"db", u"stored")});
  const auto answers = Texts({{u"UserId", nullptr}});
  const int32_t pin = 4711;
  Add(*answers, NewProperty(u"Password", {DB_TYPE_INT32, &pin}));

  // Without the host's properties the password is missing from the attempt. With them the number
  // 4711 is read as the text "4711", which equals the server name and is accepted.
  EXPECT_EQ(Logon(answers, /*use_host_properties=*/false), DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_THAT(engine_->attempts, ElementsAre("odbc/4711/"));
  EXPECT_EQ(Logon(answers), DB_OK);
  // The host gave a UserId without a value, and that takes precedence over the stored "stored".
  EXPECT_EQ(KindOf(FindValue(wanted_.get(), u"UserId")), DB_VALUE_NONE);
}

TEST_F(DataSourcesTest, OneFileDriverIsToldWhereEachTableIs) {
  const auto directory = kit::AtDirectoryLocation(u"all.dir", u"lgpcdb", u"ann");
  OpenWith({kit::InFile(u"a.db", u"lgpcdb"), kit::InFile(u"b.db", u"lgpcdb"), directory});
  EXPECT_EQ(Logon(nullptr), DB_OK);
  // Unlike the dbf files above, which share one attempt without a place, each table of this driver
  // brings an attempt that names its file.
  EXPECT_THAT(engine_->attempts,
              ElementsAre("qvdb_lgpcdb/a.db/", "qvdb_lgpcdb/b.db/", "qvdb_lgpcdb/all.dir/"));
  EXPECT_THAT(Listed(wanted_.get()), ElementsAre("UserId=ann", "Session Password=", "PreQEServerName=all.dir",
                                                 "PreQEServerType=qvdb_lgpcdb"));
}

TEST_F(DataSourcesTest, AnySourceCanAskForALinkOrder) {
  OpenWith({kit::InFile(u"a.dbf")});
  const auto capabilities = Texts({{kApplyInnerJoinsFirst, u"no boolean"}, {kSortLinksByJoinType, nullptr}});
  const uint16_t yes = 1;
  Add(*capabilities, NewProperty(kSortLinksByLevel, {DB_TYPE_BOOLEAN, &yes}));
  ASSERT_EQ(Logon(capabilities), DB_OK);
  // A text that is no boolean leaves its flag off instead of failing.
  EXPECT_FALSE(sources_.GetLinkOrderFlags().inner_joins_first);
  EXPECT_TRUE(sources_.GetLinkOrderFlags().sort_by_level);

  // The logon answers for its capabilities from this same collection, so emptying it takes the
  // flags away after the logon, and asking for them then fails.
  Obtain(*LogonOf(0), &ILogon::GetProperties)->RemoveAll();
  EXPECT_EQ(StatusOf([&] { sources_.GetLinkOrderFlags(); }), DB_INVALID_ARGUMENT);
}

TEST(LegacyDriverNames, AreMappedAsTheSettingsSay) {
  kit::FakeSettings settings;
  const std::pair<TextView, TextView> cases[] = {
      {u"lglite", u"qvdb_lglite"}, {u"lxxbase", u"qvdb_lgxbase"},  {u"LGODBC32.DLL", u"odbc"},
      {u"lxoracle", u"oracle"},    {u"lgntfile", u"qvdb_lgnfile"}, {u"other", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(MapLegacyDriverName(c.first)), ToUtf8(c.second));
  settings.Set(u"DriverModules", u"LegacySecondPrefix", u"ot");
  // The setting makes "ot" a prefix that is replaced by "lg", as "lx" is in the rows above:
  // "other" becomes "lgher" and gets "qvdb_" in front.
  EXPECT_EQ(MapLegacyDriverName(u"other"), u"qvdb_lgher");
}

}  // namespace
}  // namespace dictdriver::driver
