/*
 * Logs on to the driver as a host does and checks the outcome, the reply properties, the logon
 * data and the rows of a query. A test adds its tables, writes the dictionary and then logs on.
 * Where a source lacks its location, LogOn answers DB_MORE_LOGON_INFO_NEEDED and leaves its
 * questions in the session's reply; Answering fills one in, and the next LogOn sends the list
 * back. Later tests follow a dictionary through sharing between handles, replacement of its file
 * and the exit of the process.
 */
#include "tests/end_to_end/fixture.h"
#include "tests/kit/forwarding_file_system.h"

namespace dictdriver::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Logon : public EndToEnd {
 protected:
  // A server table that is not told where its data is.
  void AddHomelessPeople(const CString& name = u"People", TextView server = u"Office") {
    SourcePlan source = OnServer(u"lglite", server, u"", u"ann");
    // The name in the data file stays the same whatever the table is called in the dictionary:
    // Drivers and Clerks both read the table that People() writes.
    source.location.file_name = u"People";
    dictionary_.AddTable({name, source, People().columns});
  }

  // What a host sends after the user has filled in one of the properties that were asked for.
  HostProperties Answering(std::u16string_view name, const std::string& text) const {
    // Works on a copy of the reply, so that the properties not answered go back as they came. The
    // name must be one the reply holds, since FindProperty gives null for others.
    HostProperties answers = session_.reply();
    FindProperty(answers, name)->value = HostValue::Text(text);
    return answers;
  }

  // Asks the driver for its logon dialog and returns the properties in it. A null handle stands
  // for a host that has not logged on yet.
  static HostProperties Dialog(LogonHandle* handle, const HostProperties& properties,
                               const std::vector<uint8_t>& logon_data = {}) {
    HostRecords records;
    DbLogonInfo* out = nullptr;
    Require(Call(Driver().DbFetchLogonUIInfo, handle, records.LogonInfo(properties, logon_data), nullptr,
                 u"en", &out));
    // Copied before the next call frees the driver's structure, which the list belongs to.
    HostProperties dialog = CopyProperties(out ? out->properties : nullptr);
    Driver().DbFreeLogonInfo(out);
    return dialog;
  }
};

std::vector<CString> Names(const HostProperties& properties) {
  std::vector<CString> names;
  for (const HostProperty& property : properties) names.push_back(property.name);
  return names;
}

// A process held up between making the draft of its private folder and locking it may find that another
// has taken the draft for abandoned and cleared it away.
TEST_F(Logon, GoesOnWhenTheDraftOfTheTemporaryFolderWasClearedAway) {
  dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()));
  const std::filesystem::path dictionary = WriteDictionary();
  RestartDriver();
  struct ClearsTheFirstDraft : ForwardingFileSystem {
    void CreateFolder(TextView path) override {
      real().CreateFolder(path);
      // Removes just the first folder, right after it was made. From then on the flag is set, so a
      // second attempt keeps its folder and the logon can succeed.
      if (!cleared) std::filesystem::remove(ToUtf8(path));
      cleared = true;
    }
    bool cleared = false;
  } file_system;
  EXPECT_EQ(session_.LogOn({DictionaryAt(dictionary)}), DB_OK);
  // Without this check the test would also pass if the logon had made no folder at all.
  EXPECT_TRUE(file_system.cleared);
  EXPECT_EQ(Rows({{"People.Id"}}), (Lines{"1", "2"}));
}

TEST_F(Logon, EachSourceThatLacksItsLocationAsksInTurn) {
  DataTable others = People();
  // One row that People() does not have, so that the final query shows which file each server was
  // given.
  others.rows = {{"3", "Cy"}};
  WriteSqliteTable(PathOf("office.sqlite"), People());
  WriteSqliteTable(PathOf("depot.sqlite"), others);
  AddHomelessPeople();
  AddHomelessPeople(u"Drivers", u"Depot");
  // Shares the server Office with People, so three tables lead to only two rounds of questions.
  AddHomelessPeople(u"Clerks");

  const Outcome first = session_.LogOn({DictionaryAt(WriteDictionary())});
  EXPECT_EQ(first, DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_EQ(first.causes.at(0), DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_THAT(Names(session_.reply()),
              ElementsAre(u"UserId", u"Password", u"PreQEServerType", u"PreQEServerName",
                          u"PreQEDatabaseName", u"Dictionary Location", u"Database Type"));
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_USER_ID), "ann");
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_SERVER_NAME), "Office");
  EXPECT_FALSE(session_.logon_data().empty());

  HostProperties answers = Answering(DB_PROPERTY_DATABASE_NAME, "office.sqlite");
  // Given for Office alone: the question about Depot must come back with an empty password.
  FindProperty(answers, DB_PROPERTY_PASSWORD)->value = HostValue::Text("for the office");
  EXPECT_EQ(session_.LogOn(answers), DB_MORE_LOGON_INFO_NEEDED);
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_SERVER_NAME), "Depot");
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_PASSWORD), "");

  EXPECT_EQ(session_.LogOn(Answering(DB_PROPERTY_DATABASE_NAME, "depot.sqlite")), DB_OK);
  EXPECT_THAT(Names(session_.reply()), ElementsAre(u"Dictionary Location"));
  EXPECT_TRUE(session_.logon_data().empty());
  // Clerks has Ada and Bo from office.sqlite although only one answer was given for Office.
  // Drivers has Cy from depot.sqlite. The query pairs each clerk with each driver, 2 x 1 rows.
  EXPECT_EQ(Rows({{"Clerks.Name", "Drivers.Name"}}), (Lines{"Ada|Cy", "Bo|Cy"}));
}

TEST_F(Logon, AnUnknownDriverIsNamed) {
  for (const std::string module : {"lgtape", "other"}) {
    DictionaryBuilder()
        .AddTable({u"T", OnServer(FromUtf8(module), u"Office", u"db"), People().columns})
        .WriteTo(PathOf(module + ".dc5"));
    HostSession session;

    const Outcome outcome = session.LogOn({DictionaryAt(PathOf(module + ".dc5"))});

    // The outcome as a whole still asks for more information; that the driver failed to load shows
    // only in the first cause and in the message.
    EXPECT_EQ(outcome, DB_MORE_LOGON_INFO_NEEDED);
    EXPECT_EQ(outcome.causes.at(0), DB_FAILED);
    EXPECT_THAT(outcome.messages, HasSubstr(module));
    EXPECT_NE(session.Open({{"T.Id"}}).outcome(), DB_OK);
  }
}

TEST_F(Logon, TheDialogChoosesADictionaryAndLaterOffersItsCachedCopy) {
  dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()));
  const std::filesystem::path path = WriteDictionary();

  HostProperties dialog = Dialog(nullptr, {});
  EXPECT_EQ(TextOf(dialog, DB_INFO_DIALOG_CAPTION), "Choose Dictionary");
  EXPECT_EQ(FindProperty(dialog, DB_PROPERTY_USE_CACHED_DICTIONARY), nullptr);
  FindProperty(dialog, DB_PROPERTY_DICTIONARY_LOCATION)->value = HostValue::Text(path);
  std::vector<uint8_t> logon_data;
  {
    // The block ends this session before the file is removed, so the later logon cannot share a
    // dictionary that is still open. Only the logon data outlives it.
    HostSession first;
    ASSERT_EQ(first.LogOn(dialog), DB_OK);
    EXPECT_EQ(Rows(first, {{"People.Name"}}), (Lines{"Ada", "Bo"}));
    logon_data = first.logon_data();
  }

  // With the file gone and no other session open, the logon below has to work from the cached
  // copy.
  remove(path);
  dialog = Dialog(nullptr, {}, logon_data);
  EXPECT_NE(FindProperty(dialog, u"Dictionary Not Found"), nullptr);
  EXPECT_THAT(TextOf(dialog, DB_PROPERTY_DICTIONARY_LOCATION), testing::EndsWith("test.dc5"));
  ASSERT_EQ(session_.LogOn(dialog, logon_data), DB_OK);
  EXPECT_EQ(Rows({{"People.Name"}}), (Lines{"Ada", "Bo"}));
}

TEST_F(Logon, TheDialogOfASourceAsksForWhatItLacks) {
  AddHomelessPeople();
  ASSERT_EQ(session_.LogOn({DictionaryAt(WriteDictionary())}), DB_MORE_LOGON_INFO_NEEDED);

  // The dialog leaves out the user, password and server properties that the reply carries, and
  // keeps what identifies the missing database.
  EXPECT_THAT(Names(Dialog(session_.handle(), session_.reply())),
              ElementsAre(u"PreQEDatabaseName", u"Dictionary Location", u"Database Type"));
  DbPropertyCollection* out = nullptr;
  EXPECT_EQ(Call(Driver().DbHandleUIPropertyRequest, session_.handle(), 1, DB_PROPERTY_DATABASE_NAME, 0,
                 u"en", nullptr, &out),
            DB_OK);
  EXPECT_THAT(Names(CopyProperties(out)), ElementsAre(u"PreQEDatabaseName"));
  Driver().DbFreePropertyCollection(out);

  // This test writes no data.sqlite itself, and no query follows: what counts is that the question
  // is answered, after which the dialog is empty.
  ASSERT_EQ(session_.LogOn(Answering(DB_PROPERTY_DATABASE_NAME, "data.sqlite")), DB_OK);
  EXPECT_THAT(Dialog(session_.handle(), session_.reply()), testing::IsEmpty());
}

TEST_F(Logon, TwoHandlesShareADictionaryAndEndSeparately) {
  dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()))
      .AddFormula({u"Twice", u"{People.Id} * 2"});
  // Held by pointer so that it can be ended in the middle of the test, while the other session has
  // a rowset open.
  auto first = std::make_unique<HostSession>();
  Require(first->LogOn({DictionaryAt(WriteDictionary())}));
  // Names the same file through another property than the first logon did.
  Require(session_.LogOn({TextProperty(DB_PROPERTY_DATA_FILE, PathOf("test.dc5"))}));
  HostRowset rowset = session_.Open({{"Computed.Twice"}});
  ASSERT_EQ(rowset.Move(DB_MOVE_FIRST), DB_OK);

  EXPECT_EQ(Rows(*first, {{"People.Name", "Computed.Twice"}}), (Lines{"Ada|2", "Bo|4"}));
  first.reset();

  // The rowset was placed on its first row before the other handle ended, and must still give 1 *
  // 2.
  EXPECT_EQ(rowset.Row(), "2");
  EXPECT_THAT(session_.Catalogue(), ElementsAre("People.Id 4 4", "People.Name 11 20", "Computed.Twice 6 8"));
}

// A server keeps one handle open for good, and republishes its dictionary under it.
TEST_F(Logon, ADictionaryIsSharedOnlyWhileItsFileIsTheOneThatWasRead) {
  dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()));
  const auto publish = [&](const char* formula, const std::string& name) {
    // Builds on a copy of dictionary_, so that each edition holds a single formula Edition and not
    // those published before.
    DictionaryBuilder(dictionary_).AddFormula({u"Edition", FromUtf8(formula)}).WriteTo(PathOf(name));
  };
  const auto edition = [&] {
    HostSession session;
    // A failed logon is returned as a line, not thrown, because the last call expects one.
    if (session.LogOn({DictionaryAt(PathOf("test.dc5"))}) != DB_OK) return Lines{"no logon"};
    return Rows(session, {{"Computed.Edition"}});
  };
  publish("{People.Id} * 1", "test.dc5");
  HostSession kept;
  Require(kept.LogOn({DictionaryAt(PathOf("test.dc5"))}));

  publish("{People.Id} * 10", "next.dc5");
  // Puts another file at the path, whereas the next publish writes to the path itself. A new logon
  // must notice both: ids 1 and 2 give 10 and 20, then 100 and 200.
  rename(PathOf("next.dc5"), PathOf("test.dc5"));
  EXPECT_EQ(edition(), (Lines{"10", "20"}));

  publish("{People.Id} * 100", "test.dc5");
  EXPECT_EQ(edition(), (Lines{"100", "200"}));

  remove(PathOf("test.dc5"));
  EXPECT_EQ(edition(), Lines{"no logon"});
  // The handle opened first still answers from the edition it read, times 1, though its file has
  // since been replaced, rewritten and removed.
  EXPECT_EQ(Rows(kept, {{"Computed.Edition"}}), (Lines{"1", "2"}));
}

// A host may keep its client in a static, and so end it while the process exits, after the driver's own
// statics were made by a logon and a query.
[[noreturn]] void LogOnWithAClientInAStatic() {
  // Statics are destroyed in the reverse order of their making. This one is made before the logon,
  // so it ends after the statics that the driver makes during it.
  static const HostClient client;
  {
    const TemporaryDirectory folder;
    const DataTable table{u"People", {{u"Id", DB_TYPE_INT32}}, {{"1"}}};
    DictionaryBuilder dictionary;
    dictionary.AddTable(WriteSqliteTable(folder.path() / "data.sqlite", table));
    dictionary.WriteTo(folder.path() / "test.dc5");
    HostSession session;
    Require(session.LogOn({DictionaryAt(folder.path() / "test.dc5")}));
    if (session.Open({{"People.Id"}}).Rows() != std::vector<std::string>{"1"}) std::exit(1);
  }
  // std::exit destroys statics but not locals, so the block above must close first for the session
  // to end and the folder to be removed, in that order.
  std::exit(0);
}

// In a process of its own, where nothing else has used the driver.
TEST(EndAtExit, AClientInAStaticEndsCleanlyAfterALogon) {
  // This style starts the test program afresh for the child, where a plain fork would inherit a
  // driver that earlier tests had used.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LogOnWithAClientInAStatic(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dictdriver::kit
