/*
 * Checks what a logon does with the data that an earlier logon saved: whether it finds the
 * dictionary file again, by its full path or by one relative to the report's folder, and when the
 * compressed copy inside the data takes its place. Many of the tests call Save, which logs on to
 * old/test.dc5 as from a report in old, then move, delete or replace files and log on again with
 * the saved bytes. The property use_cached_ lets the copy serve. Expanded and Rewritten walk the
 * records of the data. Changes to dictionary_ must come before Save, which writes the file and
 * takes the copy in one go.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>

#include "platform/contracts/xbase.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "tests/end_to_end/fixture.h"
#include "tests/kit/container_image.h"
#include "tests/kit/hidden_file.h"
#include "tests/kit/imploded.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

using testing::HasSubstr;
using testing::Not;

// The dictionary and both data files lie in one folder, so a single rename of old moves all that a
// report needs, while the full paths in the saved data go stale.
class LogonData : public EndToEnd {
 protected:
  LogonData() {
    // The folder has to exist before the next statement writes the tables into it.
    create_directory(PathOf("old"));
    // Numbers gets one row and People has two, so the left outer join leaves one person without a
    // partner. ExpectRows relies on that.
    dictionary_.AddTable(WriteSqliteTable(PathOf("old/data.sqlite"), People()))
        .AddTable(WriteDbaseTable(PathOf("old/numbers.dbf"), Numbers(1)))
        .AddLink({u"People", {u"Id"}, u"Numbers", {u"Id"}, LinkJoin::kLeftOuter});
  }

  // Of a report that lies in `old`, beside the dictionary.
  Bytes Save(HostProperties properties = {}) {
    // The list was passed by value, so the caller's own properties do not gain the path.
    properties.push_back(DictionaryAt(WriteDictionary("old/test.dc5")));
    HostSession session;
    // No earlier logon data is passed, so the path in the properties alone leads to the file. The
    // folder old is what the relative path in the new data starts from.
    Require(session.LogOn(properties, {}, PathOf("old")));
    return session.logon_data();
  }

  // Reads a column from each table, so it passes only if both data files were found and joined.
  // Ada has Id 1 and meets row 1; Bo has no row in Numbers and keeps a null.
  static void ExpectRows(const HostSession& session) {
    EXPECT_EQ(Rows(session, {{"People.Name", "Numbers.Text"}}), (Lines{"Ada|row 1", "Bo|null"}));
  }

  // Without this property an attended logon fails when the file is gone, even though the data
  // holds a copy.
  const HostProperty use_cached_{DB_PROPERTY_USE_CACHED_DICTIONARY, HostValue::Boolean(true)};
};

// The contents of all records, with the compressed copy of the dictionary expanded.
std::string Expanded(ByteView logon_data) {
  constexpr uint16_t kDictionaryCopyTag = 8248;
  std::string contents;
  // Each record is a 16-bit tag, a 16-bit length and that many bytes, low byte first. A copy of
  // three bytes would start 38 20 03 00, as 8248 is 0x2038. Empty logon data gives an empty
  // string.
  for (ByteReader reader(logon_data); !reader.rest().empty();) {
    // The tag has a statement of its own because each read moves the reader on: tag first, then
    // length, then contents.
    const auto tag = reader.Read<uint16_t>();
    const std::string_view data = AsChars(reader.Take(reader.Read<uint16_t>()));
    contents += tag == kDictionaryCopyTag ? Explode(data).bytes : std::string(data);
  }
  return contents;
}

// Once old is renamed, the saved full path leads nowhere and no property names the dictionary, so
// only the path relative to the report's folder can find it. The rows also need the data files,
// which were written under old, to be found in new.
TEST_F(LogonData, FindsADictionaryThatHasMovedWithItsReport) {
  const Bytes saved = Save();
  rename(PathOf("old"), PathOf("new"));

  ASSERT_EQ(session_.LogOn({}, saved, PathOf("new")), DB_OK);

  ExpectRows(session_);
}

// Copies the name before the driver's string goes back through DbFreeString. A null name reads as
// "(null)", which keeps it apart from an empty one.
std::string ServerName(const HostSession& session) {
  char16_t* name = nullptr;
  Require(Call(Driver().DbFetchServerName, session.handle(), &name));
  std::string text = name ? ToUtf8(name) : "(null)";
  Driver().DbFreeString(name);
  return text;
}

// Compares two logon records with the same folder given for both sides, and answers what the
// driver wrote into match.
uint16_t Match(const DbLogonInfo* first, const DbLogonInfo* second, const std::filesystem::path& folder) {
  const CString directory = FromUtf8(folder.native());
  // Neither of the answers that the tests expect, 0 and 1, so a call that succeeds without writing
  // its result still fails the test.
  uint16_t match = 7;
  EXPECT_EQ(
      Driver().DbMatchLogonInfo(first, second, directory.c_str(), directory.c_str(), u"en", first, &match),
      DB_OK);
  return match;
}

TEST_F(LogonData, ADictionaryBesideAMovedReportIsNamedInTheSeparatorsOfItsFolder) {
  create_directory(PathOf("old/sub"));
  // Replaces the fixture's dictionary instead of adding to it, so that the one table lies beside
  // the dictionary in the subfolder.
  dictionary_ = DictionaryBuilder().AddTable(WriteSqliteTable(PathOf("old/sub/data.sqlite"), People()));
  const std::filesystem::path dictionary = WriteDictionary("old/sub/test.dc5");
  std::vector<Bytes> saved;
  // The report's folder is given with and without a closing slash. Both must lead to
  // new/sub/test.dc5, with no slash lost or doubled where the parts are joined.
  for (const char* report_folder : {"old", "old/"}) {
    HostSession first;
    Require(first.LogOn({DictionaryAt(dictionary)}, {}, PathOf(report_folder)));
    saved.push_back(first.logon_data());
  }
  // Both logons have saved their data and closed by now, so one move serves for the two.
  rename(PathOf("old"), PathOf("new"));
  const std::string moved = PathOf("new/sub/test.dc5").native();
  // The same file spelt another way: the name in capitals and each slash turned into a backslash.
  // It must still match.
  std::string other_spelling = PathOf("new/sub/TEST.DC5").native();
  std::replace(other_spelling.begin(), other_spelling.end(), '/', '\\');

  for (const Bytes& logon_data : saved) {
    HostSession session;
    ASSERT_EQ(session.LogOn({}, logon_data, PathOf("new")), DB_OK);
    EXPECT_EQ(ServerName(session), moved);
    EXPECT_EQ(TextOf(session.reply(), DB_PROPERTY_DICTIONARY_LOCATION), moved);
    // Logs on with the data that the moved session saved, and without a report folder, so that
    // data must hold the new full path.
    HostSession again;
    ASSERT_EQ(again.LogOn({}, session.logon_data()), DB_OK);
    EXPECT_EQ(ServerName(again), moved);

    HostRecords records;
    const DbLogonInfo* next = records.LogonInfo({}, session.logon_data());
    const auto match = [&](const std::string& path) {
      return Match(next, records.LogonInfo({TextProperty(DB_PROPERTY_DICTIONARY_LOCATION, path)}),
                   PathOf("new"));
    };
    EXPECT_EQ(match(moved), 1);
    EXPECT_EQ(match(other_spelling), 1);
    // The same file name in a different folder is another dictionary, so the answer is 0.
    EXPECT_EQ(match(PathOf("new/test.dc5").native()), 0);
  }
}

// Logon data keeps no path that fills its field; the relative one still finds the dictionary.
TEST_F(LogonData, FindsTheFileInALongFolderRatherThanTheCopy) {
  // The saved copy says that F is 1, while the file written below says 2. The rows therefore tell
  // which of the two was opened: Ada|2 means the file, Ada|1 would mean the copy.
  dictionary_.AddFormula({u"F", u"1"});
  const Bytes saved = Save();
  const std::filesystem::path moved = PathOf(ToUtf8(folder_.NameOfLength(300, u"report/test.dc5")));
  // Only the folder above the report's is made here, because the rename puts old itself in the
  // place of the report's folder.
  create_directories(moved.parent_path().parent_path());
  rename(PathOf("old"), moved.parent_path());
  const CapturedMessages shown;

  // Works on a copy of the builder, so dictionary_ keeps F as 1 for the refused files further
  // down.
  DictionaryBuilder(dictionary_).AddFormula({u"F", u"2"}).WriteTo(moved);
  HostSession session;
  // The copy is allowed here, yet the file has to come first as long as the relative path finds
  // it.
  ASSERT_EQ(session.LogOn({use_cached_}, saved, moved.parent_path()), DB_OK);
  EXPECT_EQ(Rows(session, {{"People.Name", "Computed.F"}}), (Lines{"Ada|2", "Bo|2"}));
  EXPECT_EQ(ServerName(session), moved.native());
  EXPECT_EQ(TextOf(session.reply(), DB_PROPERTY_DICTIONARY_LOCATION), moved.native());
  HostSession again;
  ASSERT_EQ(again.LogOn({}, session.logon_data(), moved.parent_path()), DB_OK);
  EXPECT_EQ(ServerName(again), moved.native());

  // Both files can be read but refuse by their own records. The folder old is gone, so no other
  // place remains, and the copy must not step in although the property allows it.
  const DictionaryBuilder refused[] = {DictionaryBuilder(dictionary_).Secure(),
                                       DictionaryBuilder(dictionary_).SetVersion({1, 2, 'A'})};
  for (const DictionaryBuilder& file : refused) {
    file.WriteTo(moved);
    HostSession refusal;
    EXPECT_EQ(refusal.LogOn({use_cached_}, saved, moved.parent_path()), DB_INVALID_LOGON);
    EXPECT_EQ(refusal.handle(), nullptr);
  }
}

// A path cut to fit the logon data, or spelt with stand-ins for what the code page lacks, would lead to
// another file: the copy serves in its place, and the dialog offers no such path.
TEST_F(LogonData, APathThatLogonDataCannotHoldWholeIsNoPlaceToLook) {
  create_directory(PathOf("report"));
  const CString long_name = folder_.NameOfLength(274, u"a-dictionary-with-a-long-name.dc5");
  struct Case {
    CString name;
    CString stand_in;
    bool keeps_neither_path;  // the relative one is kept when it is short
  };
  const Case cases[] = {
      {long_name, folder_.PathOf(long_name).substr(0, 259), false},
      {u"Жур.dc5", folder_.PathOf(u"???.dc5"), true},
  };
  for (const auto& [name, stand_in, keeps_neither_path] : cases) {
    SCOPED_TRACE(ToUtf8(name));
    const std::filesystem::path dictionary = ToUtf8(folder_.PathOf(name));
    create_directories(dictionary.parent_path());
    dictionary_.WriteTo(dictionary);
    // Stays open to the end of the pass, since its catalogue is compared after its file has been
    // removed.
    HostSession first;
    Require(first.LogOn({DictionaryAt(dictionary)}, {}, PathOf("report")));
    // The real file goes and a decoy with the extra formula Other appears at the mangled path. A
    // logon that followed that path would succeed, but with a different catalogue.
    remove(dictionary);
    DictionaryBuilder(dictionary_).AddFormula({u"Other", u"666"}).WriteTo(ToUtf8(stand_in));

    HostSession session;
    ASSERT_EQ(session.LogOn({use_cached_}, first.logon_data(), PathOf("report")), DB_OK);
    EXPECT_EQ(session.Catalogue(), first.Catalogue());
    // Without the property the copy may not serve, so this logon has to fail. Success would mean
    // that the decoy had been opened.
    HostSession refused;
    EXPECT_EQ(refused.LogOn({}, first.logon_data(), PathOf("report")), DB_INVALID_LOGON);

    HostRecords records;
    DbLogonInfo* dialog = nullptr;
    const CString report = FromUtf8(PathOf("report").native());
    Require(Call(Driver().DbFetchLogonUIInfo, nullptr, records.LogonInfo({}, first.logon_data()),
                 report.c_str(), u"en", &dialog));
    // Copies the properties out before the driver frees the structure that holds them.
    const HostProperties offered = CopyProperties(dialog->properties);
    Driver().DbFreeLogonInfo(dialog);
    const std::string location = TextOf(offered, DB_PROPERTY_DICTIONARY_LOCATION);
    EXPECT_NE(location, ToUtf8(stand_in));
    // For the long name a location may still be offered, as long as it is not the cut path.
    if (keeps_neither_path) {
      EXPECT_EQ(location, "");
    }
    // Clears the decoy away, so that it cannot be found in the next pass.
    std::filesystem::remove(ToUtf8(stand_in));
  }
}

// Each place is tried in turn, whatever a file at another refused; only the copy never stands in for it.
TEST_F(LogonData, AFileThatRefusesItselfLeavesTheOtherPlacesToServe) {
  // Here old stays where it is. A report in new thus has two places to look: new/test.dc5 by the
  // relative path and old/test.dc5 by the full one.
  const Bytes saved = Save();
  create_directory(PathOf("new"));
  const CapturedMessages shown;
  const DictionaryBuilder refusing[] = {DictionaryBuilder(dictionary_).Secure(),
                                        DictionaryBuilder(dictionary_).SetVersion({1, 2, 'A'})};
  for (const DictionaryBuilder& refused : refusing) {
    refused.WriteTo(PathOf("new/test.dc5"));
    // Allowing the copy must change nothing while an intact file serves at the second place.
    for (const HostProperties& properties : {HostProperties(), HostProperties{use_cached_}}) {
      HostSession session;
      ASSERT_EQ(session.LogOn(properties, saved, PathOf("new")), DB_OK);
      ExpectRows(session);
      EXPECT_EQ(ServerName(session), PathOf("old/test.dc5").native());
    }
  }
  // When none serves, the first refusal is told, and the copy is withheld.
  DictionaryBuilder(dictionary_).Secure().WriteTo(PathOf("old/test.dc5"));
  // From the last pass, new/test.dc5 is still the newer file, and old/test.dc5 is now secured. The
  // message must be that of the newer file, which is met first.
  HostSession session;
  const Outcome outcome = session.LogOn({use_cached_}, saved, PathOf("new"));
  EXPECT_EQ(outcome, DB_INVALID_LOGON);
  EXPECT_THAT(outcome.messages, HasSubstr("The dictionary was written by a newer version."));
  EXPECT_THAT(outcome.messages, HasSubstr(PathOf("new/test.dc5").native() + " was written in format 1.2 A"));
  EXPECT_EQ(session.handle(), nullptr);
  // One line for each logon that met the newer file: two in the loop and the last one. The secured
  // file adds none.
  EXPECT_EQ(shown.lines.size(), 3U);
}

TEST_F(LogonData, ACopyWithoutAPathIsNamedAfterTheHostsProperty) {
  Bytes saved = Save();
  constexpr size_t kConnectionRecordStart = 4;
  constexpr size_t kConnectionRecordSize = 684;
  // Blanks the contents of the first record and so the path in it. Its tag and length, two bytes
  // each, stay as they are, so the records after it can still be reached.
  std::fill_n(saved.begin() + kConnectionRecordStart, kConnectionRecordSize, 0);

  ASSERT_EQ(
      session_.LogOn({use_cached_, TextProperty(DB_PROPERTY_DICTIONARY_LOCATION, "elsewhere.dc5")}, saved),
      DB_OK);
  // The driver knows of no file behind the copy, so the server name is null, while the reply
  // repeats the location that the host gave.
  EXPECT_EQ(ServerName(session_), "(null)");
  EXPECT_EQ(TextOf(session_.reply(), DB_PROPERTY_DICTIONARY_LOCATION), "elsewhere.dc5");
}

TEST_F(LogonData, RebuildsADeletedDictionaryOnlyWhenThatIsAllowed) {
  const Bytes saved = Save();
  remove(PathOf("old/test.dc5"));

  HostSession refused;
  EXPECT_EQ(refused.LogOn({}, saved), DB_INVALID_LOGON);
  EXPECT_EQ(refused.handle(), nullptr);
  // A refused logon leaves the host with the data it came with, so a second try can still use the
  // copy.
  EXPECT_EQ(refused.logon_data(), saved);

  ASSERT_EQ(session_.LogOn({use_cached_}, saved), DB_OK);
  ExpectRows(session_);

  // An unattended client gets the copy without asking for it. The data used here was itself saved
  // by a session that ran on the copy, so the copy must survive being saved again.
  const HostClient unattended(DB_LOCATION_UNATTENDED);
  HostSession saved_again;
  ASSERT_EQ(saved_again.LogOn({}, session_.logon_data()), DB_OK);
  ExpectRows(saved_again);
  EXPECT_EQ(saved_again.Catalogue(), session_.Catalogue());
}

// The copy stands in for a file that could not be read, whatever the reason, never for one whose own records
// refused it.
TEST_F(LogonData, TheCopyStandsInUnlessTheFileRefusedItself) {
  const Bytes saved = Save();
  const CapturedMessages shown;
  // Half of a container: the file exists and has contents, but cannot be read to its end.
  Bytes cut_short = dictionary_.ToBytes();
  cut_short.resize(cut_short.size() / 2);
  struct Replacement {
    const char* what;
    Bytes file;
    // Null where the copy has to serve instead of a refusal.
    const char* message;  // of a refusal
  };
  const Replacement replacements[] = {
      {"secured", DictionaryBuilder(dictionary_).Secure().ToBytes(),
       "Opening Secured Panorels is not allowed."},
      {"newer", DictionaryBuilder(dictionary_).SetVersion({1, 2, 'A'}).ToBytes(),
       "The dictionary was written by a newer version."},
      {"no dictionary", Bytes(16, 'x'), nullptr},
      {"cut short", cut_short, nullptr},
      {"damaged", dictionary_.Image().Damage(TableId::kViews, TableFileKind::kData).ToBytes(), nullptr},
  };
  // Then with the report and its dictionary copied to a long path, which the relative path leads to. The copy
  // in logon data still reads the data where it was.
  for (const CString& dictionary :
       {CString(u"old/test.dc5"), folder_.NameOfLength(300, u"report/test.dc5")}) {
    SCOPED_TRACE(dictionary.size());
    const std::filesystem::path report =
        std::filesystem::path(ToUtf8(folder_.PathOf(dictionary))).parent_path();
    if (!exists(report)) {
      create_directories(report);
      // By now old/test.dc5 is the damaged file of the first round's last pass, so the full path
      // offers nothing usable either. A refusal at the relative path must still withhold the copy,
      // though the other file merely cannot be read.
      copy(PathOf("old"), report);
    }
    for (const Replacement& replacement : replacements) {
      SCOPED_TRACE(replacement.what);
      folder_.Write(dictionary, replacement.file);
      for (const bool unattended : {false, true}) {
        // Lives for one pass only, so the attended logon of the next replacement does not run as
        // an unattended one.
        std::optional<HostClient> client;
        if (unattended) client.emplace(DB_LOCATION_UNATTENDED);
        HostSession session;
        const Outcome outcome =
            session.LogOn(unattended ? HostProperties() : HostProperties{use_cached_}, saved, report);
        if (!replacement.message) {
          ASSERT_EQ(outcome, DB_OK);
          ExpectRows(session);
          continue;
        }
        EXPECT_EQ(outcome, DB_INVALID_LOGON);
        EXPECT_EQ(session.handle(), nullptr);
        EXPECT_EQ(session.logon_data(), saved);
        EXPECT_THAT(outcome.messages, HasSubstr(replacement.message));
      }
    }
  }
  // Each logon meets the newer file once.
  EXPECT_THAT(shown.lines, testing::Each(HasSubstr("28842")));
  // Two places for the dictionary, each with an attended and an unattended logon, make four.
  EXPECT_EQ(shown.lines.size(), 4U);
}

// Logon data with its records rewritten by `change`, which may drop them.
Bytes Rewritten(ByteView logon_data, const std::function<bool(uint16_t tag, Bytes& data)>& change) {
  Bytes rewritten;
  for (ByteReader reader(logon_data); !reader.rest().empty();) {
    const auto tag = reader.Read<uint16_t>();
    const ByteView read = reader.Take(reader.Read<uint16_t>());
    Bytes data(read.begin(), read.end());
    // Dropping a record leaves out its tag and length too, so the result is still a plain run of
    // records.
    if (!change(tag, data)) continue;
    AppendLittle<uint16_t>(rewritten, tag);
    // The length comes from the changed data, which `change` may resize. It must stay within 65535
    // bytes, as the cast would cut off more.
    AppendLittle<uint16_t>(rewritten, static_cast<uint16_t>(data.size()));
    AppendBytes(rewritten, data);
  }
  return rewritten;
}

// After what kept the file from opening, the failure says what kept the copy from standing in.
TEST_F(LogonData, ACopyThatCannotStandInSaysWhy) {
  constexpr uint16_t kDictionaryCopyTag = 8248;
  const Bytes saved = Save();
  remove(PathOf("old/test.dc5"));
  const std::string file_cause =
      std::string("Can not connect to the datasources or open the database files\n") + "The file " +
      PathOf("old/test.dc5").native() + " does not exist.\n";
  const std::string copy = "The copy of the dictionary in the logon data";
  struct Case {
    const char* what;
    Bytes logon_data;
    // Null leaves the setting at its default. The limit counts in MiB, so 0.001 is about 1049
    // bytes, less than the dictionary expands to.
    const char* limit;
    std::string cause;
  };
  const Case cases[] = {
      {"past the limit", saved, "0.001",
       copy + " expands to more than the setting ExpansionLimit allows, and counts as damaged."},
      {"damaged",
       Rewritten(saved,
                 [](uint16_t tag, Bytes& data) {
                   // Keeps the first quarter of the compressed bytes and overwrites the rest: of
                   // 400 bytes, the first 100 stay. The record keeps its length, so only the
                   // expansion can notice.
                   if (tag == kDictionaryCopyTag) std::fill(data.begin() + data.size() / 4, data.end(), 0x5a);
                   return true;
                 }),
       nullptr, copy + " is damaged."},
      {"none", Rewritten(saved, [](uint16_t tag, Bytes&) { return tag != kDictionaryCopyTag; }), nullptr,
       "The logon data holds no copy of the dictionary to stand in for the file."},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.what);
    FakeSettings settings;
    if (tried.limit) settings.Set(u"System", u"ExpansionLimit", FromUtf8(tried.limit));
    HostSession session;
    const Outcome outcome = session.LogOn({use_cached_}, tried.logon_data);
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    EXPECT_THAT(outcome.causes, testing::Each(DB_INVALID_LOGON));
    // Compares the whole text, so the order counts: first why the file did not open, then why the
    // copy could not replace it.
    EXPECT_EQ(outcome.messages, file_cause + tried.cause + "\n");
  }
}

// Surroundings that keep an intact file from being read. Each is set up in a child process, whose driver then
// starts afresh.
struct Spoiler {
  const char* what;
  // A plain function pointer, so the lambdas below cannot capture anything and get the folder as
  // their argument.
  void (*spoil)(const std::filesystem::path& folder);
};

const Spoiler kSpoilers[] = {
    {"temporary folder missing",
     [](const std::filesystem::path& folder) { setenv("TMPDIR", (folder / "missing").c_str(), 1); }},
    {"limit of the user's settings",
     [](const std::filesystem::path& folder) {
       create_directory(folder / "settings");
       std::ofstream(folder / "settings" / "settings.ini") << "[System]\nExpansionLimit=1\n";
       setenv("DICTDRIVER_SETTINGS", (folder / "settings").c_str(), 1);
     }},
    {"limit of the file size",
     [](const std::filesystem::path&) {
       // 64 KiB, far less than the padded header table that the test has the driver unpack.
       constexpr rlim_t kLimit = 64 << 10;
       // Writing past the limit raises this signal, which by default ends the process. Ignored, it
       // leaves the write to fail with an error that the driver can handle.
       std::signal(SIGXFSZ, SIG_IGN);
       const rlimit limit{kLimit, kLimit};
       setrlimit(RLIMIT_FSIZE, &limit);
     }},
    {"xBase module missing",
     [](const std::filesystem::path&) {
       // Static, so that the module stays hidden after this function returns, while the driver
       // restarts and logs on.
       static const HiddenFile hidden(platform::JoinPath(platform::DriverFolder(), kXBaseModuleName));
     }},
};

// Records that were never read refuse nothing, whatever they would have said.
TEST_F(LogonData, TheCopyStandsInForAnIntactFileThatCouldNotBeRead) {
  const Bytes saved = Save();
  const DictionaryBuilder replacements[] = {dictionary_, DictionaryBuilder(dictionary_).Secure(),
                                            DictionaryBuilder(dictionary_).SetVersion({1, 2, 'A'})};
  for (const DictionaryBuilder& replacement : replacements) {
    ContainerImage image = replacement.Image();
    // Its header table ignores what follows its rows.
    Bytes& header = image.File(TableId::kHeader, TableFileKind::kData);
    // Adds 2 MiB of blanks, which breaks both the limit of 1 MiB in the settings and that of 64
    // KiB on files. The copy was saved before this and has no such padding.
    header.resize(header.size() + (2 << 20), ' ');
    image.WriteTo(PathOf("old/test.dc5"));
    for (const Spoiler& spoiler : kSpoilers) {
      SCOPED_TRACE(spoiler.what);
      // Runs in the child process of EXPECT_EXIT, so the changed environment and limits end with
      // it. The driver restarts after the spoiling, so that it meets the new surroundings from its
      // start.
      const auto log_on = [&] {
        spoiler.spoil(folder_.path());
        RestartDriver();
        HostSession session;
        const Outcome outcome = session.LogOn({use_cached_}, saved);
        std::cerr << outcome;
        // The exit code carries the verdict, because a failed expectation in the child would not
        // reach the parent.
        std::_Exit(outcome == DB_OK &&
                           Rows(session, {{"People.Name", "Numbers.Text"}}) == Lines{"Ada|row 1", "Bo|null"}
                       ? 0
                       : 1);
      };
      EXPECT_EXIT(log_on(), testing::ExitedWithCode(0), "");
    }
  }
}

// The copy keeps no formula among the fields of a link. A link that has lost one must not join the others.
TEST_F(LogonData, TheCopyAnswersAsTheFileForALinkFromAFormula) {
  // Without its formula the first link would still join on Id and give rows, and the second would
  // have no fields left. The file fails for both, so the copy has to fail as well.
  const LinkPlan links[] = {
      {u"People", {u"Id", u"@Key"}, u"Numbers", {u"Id", u"Text"}},
      {u"People", {u"@Key"}, u"Numbers", {u"Id"}},
  };
  // The second query reads People alone, and it too must fail with the file and with the copy.
  const HostQuery queries[] = {{{"People.Name", "Numbers.Text"}}, {{"People.Name"}}};
  for (const LinkPlan& link : links) {
    SCOPED_TRACE(link.from_columns.size());
    dictionary_ = DictionaryBuilder()
                      .AddTable(WriteSqliteTable(PathOf("old/data.sqlite"), People()))
                      .AddTable(WriteDbaseTable(PathOf("old/numbers.dbf"), Numbers(2)))
                      .AddFormula({u"Key", u"{People.Id}"})
                      .AddLink(link);
    const Bytes saved = Save();
    {
      // In a block of its own, so that the session on the file is closed before the file is
      // removed.
      HostSession file;
      Require(file.LogOn({DictionaryAt(PathOf("old/test.dc5"))}));
      for (const HostQuery& query : queries) EXPECT_EQ(file.Open(query).outcome(), DB_FAILED);
    }
    remove(PathOf("old/test.dc5"));

    HostSession copy;
    ASSERT_EQ(copy.LogOn({use_cached_}, saved), DB_OK);
    for (const HostQuery& query : queries) EXPECT_EQ(copy.Open(query).outcome(), DB_FAILED);
  }
}

TEST_F(LogonData, HoldsNoPassword) {
  // In a dictionary, whatever follows a line feed in the user id is not part of it.
  dictionary_.AddTable(
      {u"Guarded", OnServer(u"lglite", u"Office", u"data.sqlite", u"ann\nMARKER"), People().columns});
  // Both passwords are the same marker that stands after the line feed in the user id, so one
  // search covers all three.
  const HostProperties secrets = {TextProperty(DB_PROPERTY_USER_ID, "ann"),
                                  TextProperty(DB_PROPERTY_PASSWORD, "MARKER"),
                                  TextProperty(DB_PROPERTY_SESSION_PASSWORD, "MARKER")};
  LogOn(secrets);

  // The second is saved while a handle that has used the password holds the same dictionary.
  HostSession second;
  HostProperties properties = secrets;
  properties.push_back(DictionaryAt(PathOf("test.dc5")));
  Require(second.LogOn(properties));
  for (const Bytes& saved : {session_.logon_data(), second.logon_data()}) {
    // A search of the raw data would miss text in the compressed copy, so the copy is expanded
    // first.
    std::string contents = Expanded(saved);
    // Text of two bytes a character has a zero after each plain letter. Without the zeros it reads
    // as ordinary text, so one search finds both forms.
    std::erase(contents, '\0');
    // Shows that the server's details are in the data and that the search can find them; otherwise
    // the check for the marker would prove little.
    EXPECT_THAT(contents, HasSubstr("Office"));
    EXPECT_THAT(contents, Not(HasSubstr("MARKER")));
  }
}

}  // namespace
}  // namespace dictdriver::kit
