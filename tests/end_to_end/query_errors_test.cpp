// What a host is told when a query cannot be built or run, or the engine cannot be made: the message that the
// failing export always gives, and after it what exactly could not be found, and why.
#include <functional>
#include <regex>

#include "platform/folders.h"
#include "platform/path.h"
#include "platform/settings.h"
#include "tests/end_to_end/fixture.h"
#include "tests/kit/metadata_component.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/small_stack.h"

namespace dictdriver::kit {
namespace {

// The stack that a thread has left differs from run to run.
std::string WithoutStackSize(const std::string& messages) {
  // For example, "of which 812 KB" becomes "of which N KB", so that whole messages can be
  // compared.
  return std::regex_replace(messages, std::regex("of which [0-9]+ KB"), "of which N KB");
}

// Gives each test a dictionary with People in an SQLite file and Pets in a dBASE file. The
// constructor only fills the builder, so a test can still add tables and formulas before it logs
// on.
class QueryErrors : public EndToEnd {
 protected:
  QueryErrors() {
    dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()))
        .AddTable(WriteDbaseTable(PathOf("pets.dbf"), {u"Pets", {{u"Owner", DB_TYPE_INT32}}, {{"2"}}}));
  }

  // Opens a query that has to fail and returns its messages with the stack size masked. The checks
  // on status and causes do not stop the test, so the caller still compares the text.
  std::string Failure(const HostQuery& query) const {
    const HostRowset rowset = session_.Open(query);
    EXPECT_EQ(rowset.outcome(), DB_FAILED);
    EXPECT_THAT(rowset.outcome().causes, testing::Each(DB_FAILED));
    return WithoutStackSize(rowset.outcome().messages);
  }
};

TEST_F(QueryErrors, NameTheTableFieldOrFileThatIsMissing) {
  LogOn();
  // Shows that Pets could be read before its file is removed, so the later failure comes from the
  // removal alone.
  ASSERT_EQ(Rows({{"Pets.Owner"}}), Lines{"2"});
  remove(PathOf("pets.dbf"));

  // The first two queries fail while they are built, from the dictionary alone. The third is built
  // and fails only when the engine looks for the file, hence the other opening line.
  const std::pair<HostQuery, std::string> cases[] = {
      {{{"People.Id", "Nope.Id"}}, "Error building query\nThe view \"Main\" has no table \"Nope\".\n"},
      {{{"People.Nope(2)"}}, "Error building query\nThe table \"People\" has no field \"Nope(2)\".\n"},
      {{{"People.Name", "Pets.Owner"}},
       "Failed to fetch rowset, check query engine registration\nQuery engine: The file " +
           ToUtf8(folder_.PathOf(u"pets.dbf")) + " of the table Pets does not exist.\n"},
  };
  for (const auto& [query, messages] : cases) EXPECT_EQ(Failure(query), messages) << query.fields.back();
  // The session stays usable after the failures, and a query that leaves Pets out does not miss
  // its file.
  EXPECT_EQ(Rows({{"People.Name"}}), (Lines{"Ada", "Bo"}));
}

TEST_F(QueryErrors, AFileThatCannotBeReadIsNamedWithEveryPlaceTried) {
  create_directory(PathOf("data"));
  // The path is relative and written with a backslash. It is tried below the test folder first,
  // and then by its bare file name directly in that folder; the message names both places.
  dictionary_.AddTable({u"Kept", InFile(u"data\\kept.dbf"), {{u"Owner", DB_TYPE_INT32}}});
  LogOn();
  const std::string first = ToUtf8(folder_.PathOf(u"data/kept.dbf"));
  const std::string beside = ToUtf8(folder_.PathOf(u"kept.dbf"));
  // The order matters, as each case changes what the one before left: first there is no file, then
  // an empty one, which is finally removed to make way for a folder of the same name.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] {}, "does not exist"},
      {[&] { folder_.Write(u"data/kept.dbf", {}); }, "holds no data"},
      {[&] {
         remove(PathOf("data/kept.dbf"));
         create_directory(PathOf("data/kept.dbf"));
       },
       "is a folder"},
  };
  for (const auto& [make, cause] : cases) {
    make();
    EXPECT_EQ(Failure({{"Kept.Owner"}}),
              "Failed to fetch rowset, check query engine registration\nQuery engine: "
              "The file " +
                  first + " of the table Kept " + cause + ". Nor could it be read as " + beside + ".\n");
  }
}

// The last record says where in the text the error lies, in characters rather than bytes.
TEST_F(QueryErrors, AFormulaThatDoesNotCompileIsNamedWithItsErrorAndItsPlace) {
  // Places count from 1. In "'Öl' + {People.Nope}" the field starts at character 8 and ends at 20;
  // counted in UTF-8 bytes it would start at 9, since Ö takes two.
  const struct {
    const char16_t* text;
    std::string error;
    std::string place;
  } cases[] = {
      {u"{People.Id} +", "error 29133, This cannot stand here, or is nested too deeply.", "the end"},
      {u"if {People.Id} = 1 2", "error 29128, The keyword 'then' is missing.", "character 20"},
      {u"{People.Name} * 2", "error 29200, A number or a currency amount is required here.",
       "characters 1 to 13"},
      {u"'Öl' + {People.Nope}", "error 29134, No field or formula has this name.", "characters 8 to 20"},
  };
  for (const auto& test : cases) {
    // A fresh copy for each case keeps the broken formulas from piling up in one dictionary.
    DictionaryBuilder dictionary = dictionary_;
    dictionary.AddFormula({u"Good", u"{People.Id}"}).AddFormula({u"Broken", test.text});
    dictionary.WriteTo(PathOf("broken.dc5"));
    HostSession session;
    Require(session.LogOn({DictionaryAt(PathOf("broken.dc5"))}));
    // Only the sound formula is selected, yet the query fails, because Computed cannot be opened
    // while one of its formulas does not compile.
    const HostRowset rowset = session.Open({{"People.Id", "Computed.Good"}});
    EXPECT_EQ(rowset.outcome(), DB_FAILED);
    // One cause for each of the three lines of the message.
    EXPECT_EQ(rowset.outcome().causes, std::vector(3, DB_FAILED));
    EXPECT_EQ(
        WithoutStackSize(rowset.outcome().messages),
        "Error building query\nThe table \"Computed\" cannot be opened, since its formula \"Broken\" does "
        "not compile: " +
            test.error + "\nThe error is at " + test.place + " of \"Broken\": " + ToUtf8(test.text) + "\n");
  }
}

TEST_F(QueryErrors, AFormulaNestedTooDeeplyForTheThreadNamesItsErrorAndTheStack) {
  AddChainOfFormulas(999);
  const std::filesystem::path path = WriteDictionary();

  // How deep formulas may nest depends on the stack of the calling thread, so the logon and the
  // query both run on the thread made for this purpose.
  RunOnHostThread([&] {
    HostSession session;
    Require(session.LogOn({DictionaryAt(path)}));
    const HostRowset rowset = session.Open({{"People.Id", "Computed.F999"}});
    EXPECT_EQ(rowset.outcome(), DB_FAILED);
    EXPECT_EQ(
        WithoutStackSize(rowset.outcome().messages),
        "Error building query\nThe formula field \"Computed.F999\" does not compile: error 29133, This "
        "cannot stand here, or is nested too deeply. Formulas nest on the calling thread's stack, of which "
        "N KB were left.\n");
  });
}

TEST_F(QueryErrors, AnEngineModuleThatCannotBeUsedIsNamedWithThePathTried) {
  // A file that exists but is no library, to tell this failure apart from a missing file.
  folder_.Write(u"junk.dll", Bytes(100, 'j'));
  const std::string settings =
      ToUtf8(platform::JoinPath(platform::SettingsFolder(), platform::kSettingsFile));
  // Builds the expected message for a module that is named but cannot be used. A name that is not
  // an absolute path is looked for in the driver's folder, so "missing.dll" is reported with that
  // folder in front, while an absolute path is reported unchanged.
  const auto failure = [&](const CString& module, const std::string& cause) {
    return "System error, data engine is not initialized.\nThe query engine \"" + ToUtf8(module) +
           "\" (as QueryEngine in [Components] of " + settings + " says) could not be loaded from " +
           ToUtf8(platform::IsAbsolutePath(module) ? module : platform::DriverFolder() + module) + ": " +
           cause + ".\n";
  };
  const CString junk = folder_.PathOf(u"junk.dll");
  const CString metadata = FromUtf8(TEST_METADATA_MODULE);
  // Each case gets one step further than a missing file: a folder, a file that does not load, a
  // library without the factory function, and a factory that does not know the class. The last
  // case names no module, so there is no path to report.
  const std::pair<CString, std::string> cases[] = {
      {u"missing.dll", failure(u"missing.dll", "there is no such file")},
      {folder_.PathOf(u""), failure(folder_.PathOf(u""), "it is a folder")},
      {junk, failure(junk,
                     "it is no module that can be loaded here, or a library that it needs is missing "
                     "(invalid ELF header)")},
      {u"zendrix.dll", failure(u"zendrix.dll", "it does not export CreateComponentObject")},
      {metadata, failure(metadata, "it does not make the class QueryEngine")},
      {u"",
       "System error, data engine is not initialized.\nNo module is named for the query engine: "
       "QueryEngine in [Components] of " +
           settings + " is empty.\n"},
  };
  const std::filesystem::path path = WriteDictionary();
  for (const auto& [module, messages] : cases) {
    // The setting has to be in place before the session logs on, since the engine is loaded then
    // and the logon itself fails.
    FakeSettings settings_file;
    settings_file.Set(u"Components", u"QueryEngine", module);
    HostSession session;
    const Outcome outcome = session.LogOn({DictionaryAt(path)});
    EXPECT_EQ(outcome, DB_FAILED);
    EXPECT_THAT(outcome.causes, testing::Each(DB_FAILED));
    EXPECT_EQ(outcome.messages, messages);
  }
}

}  // namespace
}  // namespace dictdriver::kit
