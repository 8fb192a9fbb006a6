/*
 * Runs the general query tests against a PostgreSQL server and adds tests for what only a server
 * brings: logging on step by step, several data sources, long texts, native column types, a lost
 * connection and the dictread command. Tables are stored on the server first and then entered in
 * the dictionary, and the session logs on with the password of the data source. Tests that need
 * the server to be down hold an Outage object, whose destructor brings it back at the end of the
 * scope.
 */
#include "tests/end_to_end/command.h"
#include "tests/end_to_end/server/postgres.h"

namespace dictdriver::kit {
namespace {

using testing::HasSubstr;
using testing::Not;

HostProperties Credentials(const std::string& user, const std::string& password) {
  return {TextProperty(DB_PROPERTY_USER_ID, user), TextProperty(DB_PROPERTY_PASSWORD, password)};
}

HostProperties CredentialsFor(const std::string& source) {
  return Credentials(source, postgres::PasswordOf(source));
}

// The folder argument is ignored, because the tables go to the server and not into files.
const SourceKind kPostgres{
    "Postgres", [](const auto&, const DataTable& table) { return postgres::Store("sales", table); },
    [] { return CredentialsFor("sales"); }};

INSTANTIATE_TEST_SUITE_P(Server, Queries, testing::Values(kPostgres), testing::PrintToStringParamName());

using Server = EndToEnd;

TEST_F(Server, AsksAgainUntilThePasswordIsRight) {
  TablePlan people = postgres::Store("sales", People());
  // The dictionary now names the user, which still leaves the password to be asked for.
  people.source.server->user_id = u"sales";
  dictionary_.AddTable(people);

  // Only the first call passes the dictionary. The later ones add credentials to the same session,
  // which goes on from where it stopped.
  const Outcome without = session_.LogOn({DictionaryAt(WriteDictionary())});
  EXPECT_EQ(without, DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_EQ(without.causes.at(0), DB_MORE_LOGON_INFO_NEEDED);

  // The server's message would otherwise happen to contain this one.
  const Outcome wrong = session_.LogOn(Credentials("sales", "FATAL"));
  EXPECT_EQ(wrong, DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_EQ(wrong.causes.at(0), DB_MORE_LOGON_INFO_NEEDED);
  // The server's reason must come through, but the password that was tried must not be repeated in
  // it.
  EXPECT_THAT(wrong.messages, AllOf(HasSubstr("authentication failed"), Not(HasSubstr("FATAL"))));

  ASSERT_EQ(session_.LogOn(CredentialsFor("sales")), DB_OK);
  EXPECT_EQ(Rows({{"People.Name"}}), (Lines{"Ada", "Bo"}));
}

TEST_F(Server, TwoSourcesAskInTurnAndAreNotMixedInOneQuery) {
  DataTable notes = People();
  notes.name = u"Notes";
  dictionary_.AddTable(postgres::Store("sales", People()))
      .AddTable(WriteSqliteTable(PathOf("data.sqlite"), notes))
      .AddTable(postgres::Store("staff", Numbers(1)));

  // Each reply names the source that is asked about next: "sales" first, then "staff". The SQLite
  // table needs no logon and is never asked about.
  EXPECT_EQ(session_.LogOn({DictionaryAt(WriteDictionary())}), DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_SERVER_NAME), "sales");
  EXPECT_EQ(session_.LogOn(CredentialsFor("sales")), DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_SERVER_NAME), "staff");
  // The password just given for "sales" must not be offered for the next source.
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_PASSWORD), "");
  ASSERT_EQ(session_.LogOn(CredentialsFor("staff")), DB_OK);

  EXPECT_EQ(Rows({{"People.Name"}}), (Lines{"Ada", "Bo"}));
  EXPECT_EQ(Rows({{"Numbers.Text"}}), Lines{"row 1"});
  // Neither a second server source nor a local file may share a query with "sales", although each
  // can be queried by itself.
  for (const char* other : {"Numbers.Id", "Notes.Id"}) {
    const HostRowset mixed = session_.Open({{"People.Id", other}});
    EXPECT_EQ(mixed.outcome(), DB_FAILED);
    EXPECT_THAT(mixed.outcome().messages, HasSubstr("cannot mix a database server with another data source"));
  }
}

TEST_F(Server, TablesOfOneSourceAndUserShareALogon) {
  TablePlan numbers = postgres::Store("sales", Numbers(1));
  // This plan differs from that of People in the extra name and in naming the user, yet one set of
  // credentials has to serve both, and the two tables can be joined.
  numbers.source = OnServer(u"lgodbc", u"sales", u"another name", u"sales");
  // The table is found by this schema-qualified name, not by the plan's own name.
  numbers.source.location.file_name = u"public.Numbers";
  dictionary_.AddTable(postgres::Store("sales", People()))
      .AddTable(numbers)
      .AddLink({u"People", {u"Id"}, u"Numbers", {u"Id"}});
  LogOn(CredentialsFor("sales"));

  EXPECT_EQ(Rows({{"People.Name", "Numbers.Text"}}), Lines{"Ada|row 1"});
}

TEST_F(Server, ADictionaryCannotChooseADriver) {
  // If this text were pasted into a connection string as it stands, its second part would select
  // "sales", for which the credentials are valid, and the logon would succeed. It has to be looked
  // up whole, as the name of a source that does not exist.
  dictionary_.AddTable({u"People", OnServer(u"lgodbc", u"x;DSN=sales", u""), People().columns});
  HostProperties properties = CredentialsFor("sales");
  properties.push_back(DictionaryAt(WriteDictionary()));

  const Outcome outcome = session_.LogOn(properties);

  EXPECT_EQ(outcome.causes.at(0), DB_FAILED);
  EXPECT_THAT(outcome.messages, HasSubstr("Data source name not found"));
}

TEST_F(Server, LongTextsInAnyScriptArriveIntactAnywhereInABlock) {
  DataTable texts{u"Texts", {{u"Text", DB_TYPE_LONG_STRING}}};
  Lines expected;
  std::string text;
  for (int n = 0; n < 600; ++n) {
    // Each text is one character longer than the last, mixing characters of three and four UTF-8
    // bytes. Every hundredth row gets 8000 or more letters in front, from 8049 at n = 99 to 8299
    // at n = 599, so that the wide characters begin at varying offsets.
    expected.push_back(n % 100 == 99 ? std::string(8000 + n / 2, 'x') + text : text);
    texts.rows.push_back({expected.back()});
    text += n % 2 == 0 ? "語" : "😀";
  }
  dictionary_.AddTable(postgres::Store("sales", texts));
  LogOn(CredentialsFor("sales"));

  // Rows returns its lines in sorted order, so the expected ones must be sorted too.
  std::sort(expected.begin(), expected.end());
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print these very long lists on a mismatch.
  EXPECT_TRUE(Rows({{"Texts.Text"}}) == expected);
  EXPECT_EQ(
      Rows({{"Texts.Text"}, HostCondition::Leaf("Texts.Text", DB_COMPARE_EQUAL, HostValue::Text("語😀"))}),
      Lines{"語😀"});
}

TEST_F(Server, ComparesMoneyAndTimestampsAsTheDictionaryDeclaresThem) {
  dictionary_.AddTable(postgres::Store("sales", {u"Fees",
                                                 {{u"Sum", DB_TYPE_CURRENCY}, {u"Day", DB_TYPE_DATE}},
                                                 {{"2.5", "2024-02-28"}, {"10", "2024-02-29"}}}));
  // Changes the columns behind the dictionary's back: it still declares a currency and a date,
  // while the server now holds money and a timestamp at 13:05. Comparing with "2024-02-28" must
  // nevertheless find the row of that day.
  postgres::Execute(
      "sales",
      R"(ALTER TABLE "Fees" ALTER "Sum" TYPE money, ALTER "Day" TYPE timestamp USING "Day" + time '13:05')");
  LogOn(CredentialsFor("sales"));

  for (const auto& [field, value] : {std::pair{"Fees.Sum", "2.5"}, {"Fees.Day", "2024-02-28"}}) {
    EXPECT_EQ(Rows({{"Fees.Day"}, HostCondition::Leaf(field, DB_COMPARE_EQUAL, HostValue::Text(value))}),
              Lines{"2024-02-28"})
        << field;
  }
}

TEST_F(Server, LosingItMidReadIsAnErrorAndNeverTheEnd) {
  dictionary_.AddTable(postgres::Store("sales", Numbers(0)));
  // The server generates the rows itself. Only the first column is filled, and the query below
  // reads only that one.
  postgres::Execute("sales", R"(INSERT INTO "Numbers" SELECT generate_series(1, 100000))");
  LogOn(CredentialsFor("sales"));
  HostRowset rowset = session_.Open({{"Numbers.Id"}});
  ASSERT_EQ(rowset.Move(DB_MOVE_FIRST), DB_OK);

  // Stops the server while the cursor stands on row 1, and starts it again when the test ends.
  const postgres::Outage outage;

  // Rows that have already arrived can still be read, so the failure may come only after many
  // successful moves.
  DbStatus status = DB_OK;
  while (status == DB_OK) status = rowset.Move(DB_MOVE_NEXT);
  // DB_NO_MORE_RECORDS here would pass off a part of the table as the whole.
  EXPECT_EQ(status, DB_FAILED);
  EXPECT_EQ(rowset.Move(DB_MOVE_NEXT), DB_FAILED);
  EXPECT_EQ(rowset.Move(DB_MOVE_LAST), DB_FAILED);
  EXPECT_THROW(rowset.Count(), std::runtime_error);
  // The failure lasts for moves onwards and for counting, but the first row can still be reached.
  ASSERT_EQ(rowset.Move(DB_MOVE_FIRST), DB_OK);
  EXPECT_EQ(rowset.Row(), "1");

  HostProperties properties = CredentialsFor("sales");
  properties.push_back(DictionaryAt(PathOf("test.dc5")));
  // A new session, because session_ is already logged on and this must be a first connection to
  // the halted server.
  const Outcome unreachable = HostSession().LogOn(properties);
  EXPECT_EQ(unreachable.causes.at(0), DB_FAILED);
  EXPECT_THAT(unreachable.messages, HasSubstr("127.0.0.1"));
}

TEST_F(Server, DictreadTakesThePasswordFromTheEnvironment) {
  dictionary_.AddTable(postgres::Store("sales", People()));
  const std::string file = WriteDictionary();
  // The first argument either sets the variable or unsets it, in the form that env takes, so that
  // a value from the surrounding environment cannot influence the result.
  const auto run = [&](const std::string& assignment) {
    return RunCommand({assignment, kDictread, file, "People.Name", "--user", "sales"});
  };

  EXPECT_EQ(run("DICTREAD_PASSWORD=" + postgres::PasswordOf("sales")).output, "People.Name\nAda\nBo\n");
  const CommandResult refused = run("DICTREAD_PASSWORD=wrong");
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_THAT(refused.errors, HasSubstr("authentication failed"));
  EXPECT_EQ(run("--unset=DICTREAD_PASSWORD").exit_status, 1);

  // As a person first meets it: no user, and no password anywhere.
  const CommandResult unnamed = RunCommand({"--unset=DICTREAD_PASSWORD", kDictread, file, "People.Name"});
  EXPECT_EQ(unnamed.exit_status, 1);
  EXPECT_THAT(unnamed.errors, testing::StartsWith("dictread: Query engine: sales: "));
  EXPECT_THAT(unnamed.errors, HasSubstr("no password supplied"));
  EXPECT_THAT(unnamed.errors,
              testing::EndsWith("\n  Name the user with --user NAME; the password comes from "
                                "DICTREAD_PASSWORD, or a prompt when dictread runs on a terminal.\n"));
}

TEST_F(Server, DictreadShowsEachLineOfTheServersMessageOnALineOfItsOwn) {
  dictionary_.AddTable(postgres::Store("sales", People()));
  const std::string file = WriteDictionary();
  // The password can still be fetched below, as it comes from a file and not from the server.
  const postgres::Outage outage;

  const CommandResult down = RunCommand({"DICTREAD_PASSWORD=" + postgres::PasswordOf("sales"), kDictread,
                                         file, "People.Name", "--user", "sales"});
  EXPECT_EQ(down.exit_status, 1);
  EXPECT_THAT(down.errors, testing::StartsWith("dictread: Query engine: sales: "));
  // Continuation lines are indented by exactly four spaces, so the next character must be neither
  // a space nor a tab.
  EXPECT_THAT(down.errors, testing::ContainsRegex("\n    [^ \t]"));
  // Looks for a backslash followed by a letter: line breaks and tabs must not be printed as
  // escapes.
  EXPECT_THAT(down.errors, Not(HasSubstr("\\n")));
  EXPECT_THAT(down.errors, Not(HasSubstr("\\t")));
}

}  // namespace
}  // namespace dictdriver::kit
