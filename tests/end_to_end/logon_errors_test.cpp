// What a failed logon tells the host of the file that it could not open.
#include "platform/contracts/implode.h"
#include "platform/contracts/xbase.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "tests/end_to_end/command.h"
#include "tests/end_to_end/fixture.h"
#include "tests/kit/container_image.h"
#include "tests/kit/hidden_file.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr char kCannotConnect[] = "Can not connect to the datasources or open the database files";

class LogonErrors : public EndToEnd {
 protected:
  LogonErrors() { dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People())); }

  // Writes `bytes` under `name`, and answers the file's path.
  std::string Put(const std::string& name, ByteView bytes) const {
    return ToUtf8(folder_.Write(FromUtf8(name), bytes));
  }
};

struct FailedOpen {
  const char* what;
  std::string path;
  std::string cause;  // of the file, after the name
};

TEST_F(LogonErrors, NameTheFileAndWhyItDidNotOpen) {
  ContainerImage damaged = dictionary_.Image();
  damaged.File(TableId::kViews, TableFileKind::kData).resize(40);
  ContainerImage large = dictionary_.Image();
  Bytes& header = large.File(TableId::kHeader, TableFileKind::kData);
  header.resize(header.size() + (2 << 20), ' ');
  Bytes noise(3000);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 % 251 + 1);
  create_directory(PathOf("folder.dc5"));
  const std::string sqlite = PathOf("other.sqlite").native();
  WriteSqliteTable(sqlite, People());

  const FailedOpen cases[] = {
      {"missing", PathOf("nope.dc5").native(), " does not exist."},
      {"missing at a long path", ToUtf8(folder_.PathOf(folder_.NameOfLength(300, u"nope.dc5"))),
       " does not exist."},
      {"folder", PathOf("folder.dc5").native(), " is a folder, not a dictionary file."},
      {"text", Put("README.md", AsBytes("# A project\n")), " is not a dictionary."},
      {"sqlite", sqlite, " is not a dictionary."},
      {"noise", Put("noise.dc5", noise), " is not a dictionary."},
      {"empty", Put("empty.dc5", {}), " is empty, not a dictionary."},
      {"no component", Put("shop.dct", dictionary_.ToBytes()),
       " opens only through a metadata component, and none is installed."},
      {"newer", Put("newer.dc5", DictionaryBuilder(dictionary_).SetVersion({1, 2, 'A'}).ToBytes()),
       " was written in format 1.2 A, and this driver reads formats up to 1.1 B."},
      {"secured", Put("secured.dc5", DictionaryBuilder(dictionary_).Secure().ToBytes()), " is secured."},
      {"secured at a long path",
       Put(ToUtf8(folder_.NameOfLength(300, u"secured.dc5")),
           DictionaryBuilder(dictionary_).Secure().ToBytes()),
       " is secured."},
      {"damaged", Put("damaged.dc5", damaged.ToBytes()), " is damaged."},
      {"too large", Put("large.dc5", large.ToBytes()),
       " expands to more than the setting ExpansionLimit allows, and counts as damaged."},
  };
  const CapturedMessages shown;
  FakeSettings settings;
  settings.Set(u"System", u"ExpansionLimit", u"1");
  for (const FailedOpen& failed : cases) {
    SCOPED_TRACE(failed.what);
    HostSession session;
    const Outcome outcome = session.LogOn({DictionaryAt(failed.path)});
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    EXPECT_THAT(outcome.causes, testing::Each(DB_INVALID_LOGON));
    EXPECT_THAT(outcome.messages, StartsWith(kCannotConnect));
    EXPECT_THAT(outcome.messages, EndsWith(failed.path + failed.cause + "\n"));
  }
}

TEST_F(LogonErrors, NameTheModuleWithoutWhichAnIntactFileCannotBeRead) {
  const std::string path = Put("test.dc5", dictionary_.ToBytes());
  const std::string shared = PathOf("shared").native() + "/";
  const std::string system = PathOf("system").native() + "/";
  const std::string driver = ToUtf8(platform::DriverFolder());
  FakeSettings settings;
  settings.Set(u"System", u"SharedFolder", FromUtf8(shared));
  settings.Set(u"System", u"SystemFolder", FromUtf8(system));
  const std::string cause = " cannot be read without the ";
  struct Case {
    const char* what;
    TextView module;
    std::string broken_copy;  // where a file of that name is no module
    std::string message;
  };
  const Case cases[] = {
      {"no compression module",
       kImplodeModuleName,
       {},
       cause + "compression module \"implode.dll\", which is in none of the folders where it is sought: " +
           driver + ", " + shared + "pelcora, " + system + "."},
      {"no xBase module",
       kXBaseModuleName,
       {},
       cause + "xBase module \"zendrix.dll\", which is in none of the folders where it is sought: " + shared +
           ", " + system + ", " + driver + "."},
      {"a broken xBase module", kXBaseModuleName, "shared/zendrix.dll",
       cause + "xBase module \"zendrix.dll\", which could not be loaded from " + shared + "zendrix.dll."},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.what);
    if (!tried.broken_copy.empty()) Put(tried.broken_copy, AsBytes("no module"));
    RestartDriver();
    const HiddenFile hidden(platform::JoinPath(platform::DriverFolder(), tried.module));
    HostSession session;
    const Outcome outcome = session.LogOn({DictionaryAt(path)});
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    EXPECT_THAT(outcome.messages, EndsWith("\nThe dictionary " + path + tried.message + "\n"));
  }
}

TEST_F(LogonErrors, DictreadPrintsTheWholeChain) {
  const std::string newer =
      Put("newer.dc5", DictionaryBuilder(dictionary_).SetVersion({1, 2, 'A'}).ToBytes());
  const CommandResult result = RunCommand({kDictread, newer});
  EXPECT_NE(result.exit_status, 0);
  EXPECT_THAT(result.errors, HasSubstr(kCannotConnect));
  EXPECT_THAT(result.errors, HasSubstr("The dictionary was written by a newer version."));
  EXPECT_THAT(result.errors, HasSubstr(newer + " was written in format 1.2 A"));
}

}  // namespace
}  // namespace dictdriver::kit
