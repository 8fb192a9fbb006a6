/*
 * Tests what a logon needs before it succeeds, when the engine finds an existing one again, and
 * what it shows of its properties in a dialog. The logons come from NewLogon, which leaves them
 * logged off, so the tests decide when LogOn happens.
 */
#include "platform/variant.h"
#include "tests/modules/engine/engine_fixture.h"

namespace dictdriver::engine {
namespace {

using EngineLogon = EngineTest;

TEST_F(EngineLogon, OnlyAServerSourceMustBeToldWhereItsDataIs) {
  EXPECT_EQ(NewLogon(u"qvdb_lgxbase")->LogOn(), S_OK);
  EXPECT_EQ(NewLogon(u"odbc")->LogOn(), kMoreLogonInfoNeeded);
  EXPECT_EQ(NewLogon(u"qvdb_lglite")->LogOn(), kMoreLogonInfoNeeded);

  // Logging on does not require the SQLite file to exist, and the empty explanation shows that no
  // error was left behind.
  EXPECT_EQ(NewLogon(u"qvdb_lglite", {{u"preqedatabasename", u"not there yet.sqlite"}})->LogOn(), S_OK);
  EXPECT_EQ(Explanation(), "");
}

TEST_F(EngineLogon, IsFoundAgainOnceItIsLoggedOnToTheSameSource) {
  const auto describing = [&](TextView database) {
    return NewLogon(u"qvdb_lglite", {{kDatabaseNameProperty, database}});
  };
  const RefPtr<ILogon> first = describing(u"a.sqlite");
  RefPtr<ILogon> found;
  // The description matches, but `first` is not logged on yet, so there is nothing to find.
  EXPECT_TRUE(Failed(engine_->FindLogon(describing(u"a.sqlite").get(), found)));

  Check(first->LogOn());

  // A different database, or the same one under another driver, is not a match.
  EXPECT_TRUE(Failed(engine_->FindLogon(describing(u"b.sqlite").get(), found)));
  EXPECT_TRUE(
      Failed(engine_->FindLogon(NewLogon(u"odbc", {{kDatabaseNameProperty, u"a.sqlite"}}).get(), found)));
  EXPECT_EQ(engine_->FindLogon(describing(u"a.sqlite").get(), found), S_OK);
  // The engine hands back the very object that was logged on, not an equal one.
  EXPECT_EQ(found, first);
}

TEST_F(EngineLogon, ADialogNeverShowsThePassword) {
  const RefPtr<ILogon> logon = NewLogon(u"odbc", {{kUserIdProperty, u"ann"}, {kPasswordProperty, u"secret"}});
  const auto shown = [&](TextView name) {
    RefPtr<IProperty> property;
    Variant value;
    Check(Get(logon, &ILogon::GetDialogProperties)->FindItem(name, property));
    Check(property->GetValue(&value));
    return ToUtf8(BstrView(value.bstrVal));
  };

  // The user's name must come through, which shows that the empty password is not just a property
  // list that lost its values.
  EXPECT_EQ(shown(kUserIdProperty), "ann");
  EXPECT_EQ(shown(kPasswordProperty), "");
}

}  // namespace
}  // namespace dictdriver::engine
