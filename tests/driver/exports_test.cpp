// The answers of the exports that need no rows. Logons and queries are in tests/end_to_end.
#include <gmock/gmock.h>

#include "tests/kit/container_image.h"
#include "tests/kit/costly_models.h"
#include "tests/kit/data_tables.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/host_session.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/table_chain.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Tells from outside whether the driver is initialised, since the call fails when it is not, shown
// here as "none". The name is then still null and is freed all the same, which the DbFree exports
// accept.
std::string DatabaseType() {
  char16_t* name = nullptr;
  const DbStatus status = Driver().DbFetchDatabaseType(nullptr, &name, 0);
  std::string text = status == DB_OK ? ToUtf8(name) : "none";
  Driver().DbFreeString(name);
  return text;
}

TEST(Lifetime, LastsFromTheFirstClientToTheLastWhateverCameBefore) {
  // A terminate without a client must not be counted. If it took the count below zero, the first
  // client after it would not start the driver.
  EXPECT_EQ(Driver().DbTerminate(0, 0), DB_OK);
  EXPECT_EQ(DatabaseType(), "none");
  {
    const HostClient first;
    EXPECT_EQ(DatabaseType(), "Dictionary/Panorel");
    { const HostClient second; }
    EXPECT_EQ(DatabaseType(), "Dictionary/Panorel");
  }
  EXPECT_EQ(DatabaseType(), "none");
}

TEST(Capabilities, AreAnsweredByCode) {
  std::string answers;
  for (DbInfoCode code = 0; code <= 30; ++code) {
    uint32_t answer = 0;
    const bool known = Driver().DbGetInfo(0, code, &answer, 0) == DB_OK;
    // One mark for each code: "-" where the code is refused, the digit for an answer of 0 or 1,
    // and brackets around a larger one, so that the place of a mark still gives its code. Codes 0
    // and 30 are refused, for example, and code 17 answers 4294967295.
    answers += !known ? "-" : answer <= 1 ? std::to_string(answer) : "(" + std::to_string(answer) + ")";
  }
  EXPECT_EQ(answers, "-0011100000010000(4294967295)000(134217728)--0-0-11-");
}

TEST(Capabilities, AFileIsKnownByItsExtension) {
  // What counts is the text after the last dot of the last part of the path, in either case:
  // "C:\\a.b.Dct" is known by "Dct". In "a.dc5/b" the extension belongs to the directory, and
  // "dc5" has no dot at all.
  const std::pair<const char16_t*, uint32_t> cases[] = {
      {u"a.dc5", DB_CAN_OPEN_FILE},
      {u"C:\\a.b.Dct", DB_CAN_OPEN_FILE},
      {u"/a.PNR", DB_CAN_OPEN_FILE},
      {u"a.dc5/b", 0},
      {u"dc5", 0},
  };
  // Shared by the cases on purpose: the fourth row follows one with a nonzero answer, so its 0
  // shows that a refusal is written and not just left out.
  uint32_t answer = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(Driver().DbCanOpenDataFile(c.first, 0, 0, &answer, 0), DB_OK);
    EXPECT_EQ(answer, c.second) << ToUtf8(c.first);
  }
  EXPECT_EQ(Driver().DbCanOpenDataFile(u"", 0, 0, &answer, 0), DB_INVALID_ARGUMENT);
}

// Takes the parameter types from the function pointer and passes an empty value for each, which is
// null for a pointer and zero for a number. Coming back at all is most of the test. A status is
// demanded of the DbFree exports alone, because a host may free what it never received.
template <typename Result, typename... Arguments>
void CallWithNothing(std::string_view name, Result (*function)(Arguments...)) {
  const uint32_t status = function(Arguments{}...);
  if (name.starts_with("DbFree")) {
    EXPECT_EQ(status, DB_OK) << name;
  }
}

TEST(Exports, AllTakeNullForEveryArgument) {
// The list macro applies this to each export it names, so an export added to the list is called
// here without a change to the test. The name as text is what the DbFree check looks at.
#define CALL_WITH_NOTHING(name) CallWithNothing(#name, Driver().name);
  DB_FOR_EACH_EXPORT(CALL_WITH_NOTHING)
#undef CALL_WITH_NOTHING
}

// Writes one table to an SQLite file and describes it in a dictionary that each test may still
// change before it logs on. The members are declared in the order they depend on each other: the
// path needs the folder, and the session needs the client, so the driver stays initialised until
// the session is gone.
class OpenDictionary : public testing::Test {
 protected:
  OpenDictionary() {
    TablePlan table =
        WriteSqliteTable(folder_.path() / "data.sqlite",
                         {u"Items", {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 20}}, {{"1", "a"}}});
    table.help_text = u"What is sold";
    // Added after the file was written, so Note and Exact exist in the dictionary but not in the
    // data. Tests that read rows keep to Id and Name.
    table.columns.push_back({u"Note", DB_TYPE_TRANSIENT_STRING, 8});
    table.columns.push_back({u"Exact", DB_TYPE_DECIMAL, 16});
    builder_.AddTable(table);
    items_ = table;
  }

  // Writes the dictionary anew each time, so formulas and views have to be added to the builder
  // before the call. A test that writes its own image to path_ logs on through session_ instead,
  // or the image would be overwritten.
  Outcome LogOn() {
    builder_.WriteTo(path_);
    return session_.LogOn({DictionaryAt(path_)});
  }

  const Exports& driver_ = Driver();
  TemporaryDirectory folder_;
  const std::filesystem::path path_ = folder_.path() / "items.dc5";
  DictionaryBuilder builder_;
  TablePlan items_;
  HostRecords records_;
  HostClient client_;
  HostSession session_;
};

TEST_F(OpenDictionary, DescribesItsTablesAndFields) {
  builder_.AddFormula({u"Twice", u"{Items.Id} * 2"});
  ASSERT_EQ(LogOn(), DB_OK);
  // Each line gives the type and the size in bytes: Name has length 20 and takes 40, two for each
  // UTF-16 unit. The formula appears in a table Computed that was not added to the builder.
  EXPECT_THAT(session_.Catalogue(), ElementsAre("Items.Id 4 4", "Items.Name 11 40", "Items.Note 13 8",
                                                "Items.Exact 11 32", "Computed.Twice 6 8"));
  DbTableInfo* table = nullptr;
  // Table names are compared with regard to case, so "items" finds nothing.
  EXPECT_THAT(Call(driver_.DbFetchTableInfo, session_.handle(), u"items", &table).messages,
              StartsWith("The Dictionary view is empty."));
  ASSERT_EQ(Call(driver_.DbFetchTableInfo, session_.handle(), u"Items", &table), DB_OK);
  EXPECT_EQ(ViewOf(table->description), u"What is sold");

  // An empty help text is described as one.
  DbTableInfo* computed = nullptr;
  ASSERT_EQ(Call(driver_.DbFetchTableInfo, session_.handle(), u"Computed", &computed), DB_OK);
  EXPECT_NE(computed->description, nullptr);
  DbFieldInfo** fields = nullptr;
  uint32_t field_count = 0;
  ASSERT_EQ(Call(driver_.DbFetchTableFields, session_.handle(), computed, 0, 0, 0, &field_count, &fields),
            DB_OK);
  ASSERT_EQ(field_count, 1U);
  EXPECT_NE(fields[0]->description, nullptr);
  driver_.DbFreeFieldList(field_count, fields);
  driver_.DbFreeTableInfo(computed);

  uint32_t count = 0;
  DbForeignKeyInfo** keys = nullptr;
  // Without a first table the answer is one key with an empty name on that side. Its link runs the
  // other way, with Items first.
  ASSERT_EQ(driver_.DbGetForeignKeyInfo(session_.handle(), nullptr, table, &count, &keys, 0), DB_OK);
  ASSERT_EQ(count, 1U);
  EXPECT_EQ(CString(keys[0]->firstTable) + u"|" + keys[0]->secondTable, u"|Items");
  EXPECT_EQ(CString(keys[0]->link->firstTable) + u"|" + keys[0]->link->secondTable, u"Items|");
  driver_.DbFreeForeignKeyInfoList(count, keys);
  driver_.DbFreeTableInfo(table);
}

TEST_F(OpenDictionary, OneBrokenFormulaFailsItsTableAndLeavesNoCount) {
  const CapturedMessages messages;
  builder_.AddFormula({u"Good", u"1"}).AddFormula({u"Bad", u"1 +"});
  ASSERT_EQ(LogOn(), DB_OK);
  DbTableInfo table{.size = sizeof table, .name = u"Computed", .kind = DB_TABLE_OF_VIEW};
  // Starts at 7, so that the 0 expected below must have been written by the failing call.
  uint32_t count = 7;
  DbFieldInfo** fields = nullptr;
  const auto fetch = [&] {
    return Call(driver_.DbFetchTableFields, session_.handle(), &table, 0, 0, 0, &count, &fields);
  };
  // The record after the export's message names the table and the formula, as that of a query does.
  EXPECT_THAT(fetch().messages,
              StartsWith("Current table does not contain any fields\nThe table \"Computed\" "
                         "cannot be opened, since its formula \"Bad\" does not compile: "
                         "error 29133, "));
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(fields, nullptr);
  // The same table under another kind is refused as an argument, before its formulas matter.
  table.kind = DB_TABLE_PLAIN;
  EXPECT_EQ(fetch(), DB_INVALID_ARGUMENT);
  // The failure stays with its table: Items can still be queried in the same session.
  EXPECT_THAT(session_.Open({{"Items.Name"}}).Rows(), ElementsAre("a"));
}

// A table whose fields would cost more than the file's allowance names the limit, as an open of such a file
// does.
TEST_F(OpenDictionary, ATableThatCostsMoreThanTheLimitNamesIt) {
  FakeSettings settings;
  settings.Set(u"System", u"ExpansionLimit", u"1");
  // Takes the rows from the builder but writes the image itself. The logon still succeeds, and the
  // limit is met only when the fields are fetched.
  ContainerImage(WithRepeatedWideTable(builder_.Rows(), 20, 4000)).WriteTo(path_);
  ASSERT_EQ(session_.LogOn({DictionaryAt(path_)}), DB_OK);
  DbTableInfo table{.size = sizeof table, .name = u"Items", .kind = DB_TABLE_OF_VIEW};
  uint32_t count = 0;
  DbFieldInfo** fields = nullptr;
  EXPECT_THAT(Call(driver_.DbFetchTableFields, session_.handle(), &table, 0, 0, 0, &count, &fields).messages,
              HasSubstr("cannot be opened: the dictionary " + path_.string() +
                        " expands to more than the setting ExpansionLimit allows, and counts as damaged."));
  EXPECT_EQ(count, 0U);
}

// What the record after the export's message says of a table whose fields cannot be fetched.
std::string WhyUnopened(const HostSession& session, const char16_t* name) {
  DbTableInfo table{.size = sizeof table, .name = name, .kind = DB_TABLE_OF_VIEW};
  uint32_t count = 0;
  DbFieldInfo** fields = nullptr;
  const std::string messages =
      Call(Driver().DbFetchTableFields, session.handle(), &table, 0, 0, 0, &count, &fields).messages;
  // After a failure the count is 0 and the list null, which the export accepts. If the fetch
  // succeeds after all, this frees what it returned.
  Driver().DbFreeFieldList(count, fields);
  // The first line is the export's own message. Without a second one the whole text is returned,
  // so that a failed expectation shows what came instead.
  const size_t record = messages.find('\n');
  return record == std::string::npos ? messages : messages.substr(record + 1);
}

// A failed table names its own formula and that formula's error, or the formula of another that it uses,
// in whatever order the tables are asked for and whatever the request remembers from the last.
TEST_F(OpenDictionary, AFailedTableNamesItsOwnFormulaAndWhatFailsInIt) {
  // A0 reads T1.F0, which is A1, and that reads T2.F0, which is A2. A0 ends in an operator and A2
  // lacks a parenthesis, each an error of its own, while A1 is well formed and fails only through
  // A2.
  builder_.AddFormula({u"A0", u"{T1.F0} + 1 +"}).AddFormula({u"A1", u"{T2.F0}"}).AddFormula({u"A2", u"(1"});
  ViewPlan shown{u"Main", {ShowWhole(items_)}};
  for (const char16_t* table : {u"T0", u"T1", u"T2"}) {
    // The digit is carried over, so T1 shows the formula A1 as its field F0.
    const CString formula = u"A" + CString(table).substr(1);
    shown.tables.push_back({table, u"Items", {{u"F0", u"@" + formula}}});
    builder_.AddToDefaultView(shown.tables.back());
  }
  builder_.AddView(shown);
  ASSERT_EQ(LogOn(), DB_OK);
  const std::string own_syntax_error =
      "The table \"T0\" cannot be opened, since its formula \"A0\" does not compile: error 29133, ";
  const std::string used_fails =
      "The table \"T1\" cannot be opened, since its formula \"A1\" uses \"A2\", "
      "which does not compile: error 29131, A closing parenthesis is missing.";
  const std::string own_parenthesis =
      "The table \"T2\" cannot be opened, since its formula \"A2\" does not compile: error 29131, "
      "A closing parenthesis is missing.";
  // Two rounds forwards and one backwards ask for T1 both after T0 and after T2, and for T2 twice
  // in a row. An error kept from the previous fetch would then show up under the wrong table.
  for (int round = 0; round < 2; ++round) {
    EXPECT_THAT(WhyUnopened(session_, u"T0"), StartsWith(own_syntax_error));
    EXPECT_THAT(WhyUnopened(session_, u"T1"), StartsWith(used_fails));
    EXPECT_THAT(WhyUnopened(session_, u"T2"), StartsWith(own_parenthesis));
  }
  EXPECT_THAT(WhyUnopened(session_, u"T2"), StartsWith(own_parenthesis));
  EXPECT_THAT(WhyUnopened(session_, u"T1"), StartsWith(used_fails));
  EXPECT_THAT(WhyUnopened(session_, u"T0"), StartsWith(own_syntax_error));
}

// A table without formulas whose physical table is damaged says so, not what failed before it.
TEST_F(OpenDictionary, ATableWithADamagedDefinitionSaysSo) {
  const TablePlan other =
      WriteSqliteTable(folder_.path() / "other.sqlite", {u"Other", {{u"Id", DB_TYPE_INT32}}, {{"1"}}});
  builder_.AddTable(other).AddFormula({u"Broken", u"1 +"});
  const ViewPlan shown{
      u"Main", {ShowWhole(items_), {u"Computed", {}, {{u"Broken", u"@Broken"}}}, {u"Bad", u"Other", {}}}};
  builder_.AddView(shown);
  DictionaryRows rows = builder_.Rows();
  for (PhysicalTableRecord& table : rows.physical_tables) {
    // Other now declares one field more than it has, which damages that table and leaves the rest
    // of the dictionary readable.
    if (table.name == u"Other") ++table.field_count;
  }
  ContainerImage(rows).WriteTo(path_);
  ASSERT_EQ(session_.LogOn({DictionaryAt(path_)}), DB_OK);
  // Asked first, so that there is an earlier formula error which the next table could wrongly
  // repeat.
  EXPECT_THAT(WhyUnopened(session_, u"Computed"), HasSubstr("its formula \"Broken\" does not compile"));
  const std::string damaged =
      "The table \"Bad\" cannot be opened: its fields, or those of its physical table, "
      "are not as the dictionary declares them, and the dictionary counts as damaged.";
  // Compared in full, up to the line end, so no further record may follow this one.
  EXPECT_EQ(WhyUnopened(session_, u"Bad"), damaged + "\n");
  EXPECT_THAT(session_.Open({{"Items.Id", "Bad.Id"}}).outcome().messages, HasSubstr(damaged));
}

// Where a chain is too long from the first table, that table names its own formula, not the last of the
// chain that failed after it in the same request.
TEST(TableChain, TooLongFromTheFirstTableNamesItsFormula) {
  const TemporaryDirectory folder;
  const TablePlan source =
      WriteDbaseTable(folder.path() / "data.dbf", {u"Data", {{u"x", DB_TYPE_INT32}}, {{"1"}}});
  // With 1100 tables the chain is longer than a compile from T0 may follow, which is error 29226.
  // The limit is met far down the chain, but the message has to name F0, the formula of the table
  // asked for.
  TableChain(source, 1100, ChainEnd::kField).WriteTo(folder.path() / "chain.dc5");
  const HostClient client;
  HostSession session;
  ASSERT_EQ(session.LogOn({DictionaryAt(folder.path() / "chain.dc5")}), DB_OK);
  EXPECT_THAT(
      WhyUnopened(session, u"T0"),
      StartsWith(
          "The table \"T0\" cannot be opened, since its formula \"F0\" does not compile: error 29226"));
}

TEST_F(OpenDictionary, NeedsAViewBesidesTheDefaultOne) {
  builder_.OnlyDefaultView();
  const Outcome outcome = LogOn();
  EXPECT_EQ(outcome, DB_INVALID_LOGON);
  EXPECT_THAT(outcome.messages, StartsWith("Can not connect"));
  EXPECT_EQ(session_.handle(), nullptr);
  // With no handle the host has nothing to log off, so a temporary file still in use here would
  // stay behind.
  EXPECT_THAT(TemporaryFilesInUse(), testing::IsEmpty());
}

TEST_F(OpenDictionary, WithoutAnEngineLeavesAHandleThatRunsNoQuery) {
  FakeSettings settings;
  settings.Set(u"Components", u"QueryEngine", u"missing.dll");
  // The first logon reports the missing engine but still fills in the logon data. The next one
  // asks for more information, and a query on the session then fails with a status.
  EXPECT_THAT(LogOn().messages, StartsWith("System error, data engine is not initialized."));
  EXPECT_FALSE(session_.logon_data().empty());
  EXPECT_EQ(LogOn(), DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_EQ(session_.reply().size(), 1U);
  EXPECT_EQ(session_.Open({{"Items.Id"}}).outcome(), DB_FAILED);
}

TEST_F(OpenDictionary, NeverWritesThroughANullPointer) {
  ASSERT_EQ(LogOn(), DB_OK);
  // A copy of the session's handle. One of the calls below gets its address, and the session keeps
  // its own whatever is written there.
  LogonHandle* handle = session_.handle();
  HostRowset rows = session_.Open({{"Items.Id"}});
  const DbLogonInfo* info = records_.LogonInfo({DictionaryAt(path_)});
  const DbTableInfo table{.size = sizeof table, .name = u"Items", .kind = DB_TABLE_OF_VIEW};
  const DbColumnRef column{sizeof column, DB_COLUMN_BY_POSITION, 1};
  uint32_t count = 0;
  uint16_t short_count = 0;
  DbLogonInfo* reply = nullptr;
  // Where a handle, rowset, table or logon information is passed, it is a real one, so the refusal
  // comes from the null pointer for the answer and not from the input. Collecting the statuses
  // first lets every call run before the check.
  const DbStatus statuses[] = {
      driver_.DbGetInfo(0, 1, nullptr, 0),
      driver_.DbCanMakeThreadSafeConnection(0, 0, 0, nullptr),
      driver_.DbFetchDatabaseType(u"en", nullptr, 0),
      driver_.DbCanOpenDataFile(u"a.dc5", 0, 0, nullptr, 0),
      driver_.DbLogonServer(info, nullptr, 0, nullptr, nullptr, &handle, nullptr),
      driver_.DbLogonServer(info, &reply, 0, nullptr, nullptr, nullptr, nullptr),
      driver_.DbFetchServerName(handle, nullptr, nullptr),
      driver_.DbFetchLogonUIInfo(handle, info, nullptr, nullptr, nullptr, nullptr),
      driver_.DbHandleUIPropertyRequest(handle, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr),
      driver_.DbMatchLogonInfo(info, info, nullptr, nullptr, nullptr, info, nullptr),
      driver_.DbFetchTableList(handle, 0, 0, 0, nullptr, &count, nullptr),
      driver_.DbFetchTableInfo(handle, u"Items", nullptr, nullptr),
      driver_.DbFetchTableFields(handle, &table, 0, 0, 0, &count, nullptr, nullptr),
      driver_.DbFetchTableQualifiers(0, 0, 0, &count, nullptr, 0),
      driver_.DbGetForeignKeyInfo(handle, &table, &table, &count, nullptr, 0),
      driver_.DbExecuteQuery(handle, 0, nullptr, 0, 0, 0, nullptr, 0, nullptr),
      driver_.DbGetNRecords(rows.get(), 0, nullptr, nullptr),
      driver_.DbFetchRowsetFields(rows.get(), &short_count, nullptr, nullptr),
      driver_.DbBindToField(rows.get(), &column, nullptr, nullptr),
  };
  EXPECT_THAT(statuses, testing::Each(DB_INVALID_ARGUMENT));
}

TEST_F(OpenDictionary, BindsOnlyThePositionsOfItsQuery) {
  ASSERT_EQ(LogOn(), DB_OK);
  HostRowset rows = session_.Open({{"Items.Id"}});
  DbRowset* without_query = nullptr;
  ASSERT_EQ(Call(driver_.DbExecuteQuery, session_.handle(), 0, nullptr, 0, 0, 0, &without_query, 0), DB_OK);
  // Positions count from 1 and the query has one field, so 0 and 2 both miss it. The fourth row
  // has a kind other than by position. The last has a size that ends before the position, which
  // then does not count although it holds a valid 1.
  const std::pair<DbRowset*, DbColumnRef> cases[] = {
      {without_query, {sizeof(DbColumnRef), DB_COLUMN_BY_POSITION, 1}},
      {rows.get(), {sizeof(DbColumnRef), DB_COLUMN_BY_POSITION, 0}},
      {rows.get(), {sizeof(DbColumnRef), DB_COLUMN_BY_POSITION, 2}},
      {rows.get(), {sizeof(DbColumnRef), DbColumnRefKind{2}, 1}},
      {rows.get(), {offsetof(DbColumnRef, position), DB_COLUMN_BY_POSITION, 1}},
  };
  for (const auto& c : cases) {
    DbFieldBinding* binding = nullptr;
    EXPECT_EQ(Call(driver_.DbBindToField, c.first, &c.second, &binding), DB_FAILED) << "case " << &c - cases;
  }
  EXPECT_EQ(rows.Move(DbRecordMove{5}), DB_FAILED);
  // This rowset came straight from the export and has no HostRowset to close it.
  driver_.DbCloseRowset(without_query, 0);

  // The size is zero here, which is taken as not given and accepted, unlike the too small size in
  // the last case above.
  const DbColumnRef without_size{.kind = DB_COLUMN_BY_POSITION, .position = 1};
  DbFieldBinding* binding = nullptr;
  EXPECT_EQ(Call(driver_.DbBindToField, rows.get(), &without_size, &binding), DB_OK);
  driver_.DbFreeFieldBinding(binding);
}

TEST_F(OpenDictionary, IsRecognisedInOtherLogonInformation) {
  ASSERT_EQ(LogOn(), DB_OK);
  const auto match = [&](const DbLogonInfo* first, const DbLogonInfo* second) {
    // Starts at 7, neither yes nor no, so that a call which writes no answer is noticed.
    uint16_t answer = 7;
    EXPECT_EQ(driver_.DbMatchLogonInfo(first, second, nullptr, nullptr, nullptr, this, &answer), DB_OK);
    return answer;
  };
  DbLogonInfo* saved = records_.LogonInfo({}, session_.logon_data());
  // Without properties, the saved logon data alone has to identify the dictionary.
  saved->properties = nullptr;
  // Paths are compared without regard to case, so "ITEMS.DC5" is the file items.dc5.
  EXPECT_EQ(match(saved, records_.LogonInfo({DictionaryAt(folder_.path() / "ITEMS.DC5")})), 1);
  EXPECT_EQ(match(saved, records_.LogonInfo({DictionaryAt("other.dc5")})), 0);
  // A size that ends before ownsLogonData leaves the structure without usable logon data, so it
  // does not even match itself.
  saved->size = offsetof(DbLogonInfo, ownsLogonData);
  EXPECT_EQ(match(saved, saved), 0);

  char16_t* name = nullptr;
  ASSERT_EQ(Call(driver_.DbFetchServerName, session_.handle(), &name), DB_OK);
  EXPECT_EQ(ToUtf8(name), path_);
  driver_.DbFreeString(name);
}

}  // namespace
}  // namespace dictdriver::kit
