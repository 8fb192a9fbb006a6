// What a failed logon tells the host of the file that it could not open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/contracts/implode.h"
#include "platform/contracts/xbase.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tests/end_to_end/command.h"
#include "tests/end_to_end/fixture.h"
#include "tests/kit/container_image.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/kit/forwarding_file_system.h"
#include "tests/kit/hidden_file.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// The first line of the messages of a failed logon. The tests look for the cause after it.
constexpr char kCannotConnect[] = "Can not connect to the datasources or open the database files";

// Starts from an intact dictionary with one SQLite table, so that each test brings in the failure
// that it checks.
class LogonErrors : public EndToEnd {
 protected:
  LogonErrors() { dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People())); }

  // Writes `bytes` under `name`, and answers the file's path.
  std::string Put(const std::string& name, ByteView bytes) const {
    // The name may contain folders, as in limit/settings.ini, which callers do not make
    // beforehand.
    return ToUtf8(folder_.Write(FromUtf8(name), bytes));
  }
};

// No call of the system takes a path this long, so the folders are made, and removed, through descriptors.
class FileBeyondPathMax {
 public:
  // Splits the name at its slashes and goes down one folder at a time, so each call gets a single
  // short name and a descriptor to start from. For a/b/test.dc5, folders_ ends up as a and b, and
  // file_ as test.dc5.
  FileBeyondPathMax(const std::filesystem::path& base, const std::string& name, ByteView contents)
      : base_(base) {
    int folder = open(base.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    std::string_view rest = name;
    for (size_t slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
      folders_.emplace_back(rest.substr(0, slash));
      mkdirat(folder, folders_.back().c_str(), S_IRWXU);
      const int next = openat(folder, folders_.back().c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
      // The parent is no longer needed once its child is open, so no more than two folders are
      // open at a time, however deep the path goes.
      close(folder);
      folder = next;
      rest.remove_prefix(slash + 1);
    }
    file_ = rest;
    const int file =
        openat(folder, file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A short write would leave a broken dictionary, and the test could then fail for a reason
    // other than the length of the path.
    EXPECT_EQ(write(file, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    close(file);
    close(folder);
  }

  ~FileBeyondPathMax() {
    // Opens the whole chain again, from the base down. Entry 0 is the base, and entry i is the
    // folder named by folders_[i - 1].
    std::vector<int> folders = {open(base_.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC)};
    for (const std::string& name : folders_)
      folders.push_back(openat(folders.back(), name.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC));
    // The file goes first, since a folder can be removed only when it is empty.
    unlinkat(folders.back(), file_.c_str(), 0);
    // Works from the deepest folder up, removing each through the descriptor of its parent: for
    // a/b, b goes through a, then a through the base. The base itself stays and is only closed.
    for (size_t i = folders_.size(); i > 0; --i) {
      close(folders[i]);
      unlinkat(folders[i - 1], folders_[i - 1].c_str(), AT_REMOVEDIR);
    }
    close(folders.front());
  }
  // A copy would remove the same folders a second time when it is destroyed.
  FileBeyondPathMax(const FileBeyondPathMax&) = delete;
  FileBeyondPathMax& operator=(const FileBeyondPathMax&) = delete;

 private:
  std::filesystem::path base_;
  // The outermost folder comes first, an order that the destructor relies on.
  std::vector<std::string> folders_;
  std::string file_;
};

// A path to log on to and the end of the message expected for it: the path exactly as given,
// followed by the cause.
struct FailedOpen {
  const char* what;
  std::string path;
  std::string cause;  // of the file, after the name
};

TEST_F(LogonErrors, NameTheFileAndWhyItDidNotOpen) {
  ContainerImage damaged = dictionary_.Image();
  // Cuts the views table short inside a container that is otherwise whole, so the damage shows
  // only once the tables are read.
  damaged.File(TableId::kViews, TableFileKind::kData).resize(40);
  ContainerImage large = dictionary_.Image();
  Bytes& header = large.File(TableId::kHeader, TableFileKind::kData);
  // The 2 MiB of blanks take the dictionary over the limit of 1 MiB that the test sets below.
  header.resize(header.size() + (2 << 20), ' ');
  Bytes noise(3000);
  // Repeatable bytes from 1 to 251 and never 0: the first three are 1, 139 and 26.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 % 251 + 1);
  create_directory(PathOf("folder.dc5"));
  const std::string sqlite = PathOf("other.sqlite").native();
  WriteSqliteTable(sqlite, People());
  // Longer than the 4096 bytes that Linux allows for a path. The file does exist, so the cause has
  // to be the length and not a missing file.
  const std::string beyond = ToUtf8(folder_.NameOfLength(5055, u"test.dc5"));
  // Declared before the loop and kept to the end of the test, since its destructor removes the
  // file.
  const FileBeyondPathMax beyond_path_max(folder_.path(), beyond, dictionary_.ToBytes());

  // The file shop.dct holds the same bytes as an intact dictionary, so its extension alone makes
  // the difference. The cases with long paths check that a name comes back whole in the message.
  const FailedOpen cases[] = {
      {"missing", PathOf("nope.dc5").native(), " does not exist."},
      {"missing at a long path", ToUtf8(folder_.PathOf(folder_.NameOfLength(300, u"nope.dc5"))),
       " does not exist."},
      {"past the system's limit", PathOf(beyond).native(),
       " cannot be opened, since its path is longer than this system allows."},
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
  // Holds for all the cases, but only the padded dictionary is meant to reach it.
  settings.Set(u"System", u"ExpansionLimit", u"1");
  for (const FailedOpen& failed : cases) {
    SCOPED_TRACE(failed.what);
    HostSession session;
    const Outcome outcome = session.LogOn({DictionaryAt(failed.path)});
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    EXPECT_THAT(outcome.causes, testing::Each(DB_INVALID_LOGON));
    // Only the start and the end are compared. Some failures, such as that of the newer format,
    // have a further message between them.
    EXPECT_THAT(outcome.messages, StartsWith(kCannotConnect));
    EXPECT_THAT(outcome.messages, EndsWith(failed.path + failed.cause + "\n"));
  }
}

TEST_F(LogonErrors, NameTheModuleWithoutWhichAnIntactFileCannotBeRead) {
  const std::string path = Put("test.dc5", dictionary_.ToBytes());
  // The closing slash belongs to the setting and comes back in the messages, where a file name
  // follows it directly.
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
    // Empty when no such file is to be written.
    std::string broken_copy;  // where a file of that name is no module
    std::string message;
  };
  // The two modules are sought in different orders: compression starts in the driver's folder,
  // xBase in the shared one. The broken copy has to be the last case, because it stays in the
  // shared folder and would spoil the message that the module is in none of them.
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
    // A module that the driver has already loaded would go on serving, so each case starts the
    // driver afresh.
    RestartDriver();
    // Hides the module that lies beside the driver. It lasts for one pass, so the next case misses
    // only the module that it names.
    const HiddenFile hidden(platform::JoinPath(platform::DriverFolder(), tried.module));
    HostSession session;
    const Outcome outcome = session.LogOn({DictionaryAt(path)});
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    // The line break in front makes sure that the sentence starts a line of its own and that
    // nothing but the path precedes the cause.
    EXPECT_THAT(outcome.messages, EndsWith("\nThe dictionary " + path + tried.message + "\n"));
  }
}

// Runs the tool as a process of its own and looks for all three levels on its standard error: the
// general failure, the reason and the detail that names the file.
TEST_F(LogonErrors, DictreadPrintsTheWholeChain) {
  const std::string newer =
      Put("newer.dc5", DictionaryBuilder(dictionary_).SetVersion({1, 2, 'A'}).ToBytes());
  const CommandResult result = RunCommand({kDictread, newer});
  EXPECT_NE(result.exit_status, 0);
  EXPECT_THAT(result.errors, HasSubstr(kCannotConnect));
  EXPECT_THAT(result.errors, HasSubstr("The dictionary was written by a newer version."));
  EXPECT_THAT(result.errors, HasSubstr(newer + " was written in format 1.2 A"));
}

// dictread shows them on standard error, which the driver's messages reach, whether the logon fails or not.
TEST_F(LogonErrors, DictreadSaysWhichSettingsHaveNoEffect) {
  const std::string dictionary = WriteDictionary();
  const std::string code_page = Put("code_page/settings.ini", AsBytes("[System]\nCodePage = 65001\n"));
  const std::string limit = Put("limit/settings.ini", AsBytes("[System]\nExpansionLimit = 1MB\n"));
  // Never created, so the variable names a folder that does not exist.
  const std::string nowhere = PathOf("nowhere");
  // The variable should name a folder. The second case gives it the settings file itself, which
  // must be told apart from a path with nothing there.
  const std::pair<std::string, std::string> cases[] = {
      {nowhere, "DICTDRIVER_SETTINGS names " + nowhere + ", which is not there"},
      {code_page, "DICTDRIVER_SETTINGS names " + code_page + ", which is a file, not a folder"},
  };
  for (const auto& [folder, what] : cases) {
    const CommandResult result =
        RunCommand({"DICTDRIVER_SETTINGS=" + folder, kDictread, dictionary, "People.Id"});
    // Settings without effect are no failure: the tool still prints both rows and ends with 0.
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, "People.Id\n1\n2\n");
    EXPECT_EQ(result.errors, "Settings: " + what + ", so every setting has its built-in default.\n");
  }
  // Code page 65001 is UTF-8, which takes up to four bytes a character. In 1MB the unit is the
  // trouble, so the default of 256 MiB holds and not 1 MiB.
  const std::pair<std::string, std::string> values[] = {
      {code_page, "CodePage = 65001 in [System] of " + code_page +
                      " names no code page of one or two bytes a "
                      "character, so 1252 holds."},
      {limit, "ExpansionLimit = 1MB in [System] of " + limit +
                  " is no plain number of MiB, so the default of "
                  "256 MiB holds."},
  };
  for (const auto& [file, said] : values) {
    // The variable takes the folder, while the message names the file in it.
    const std::string folder = std::filesystem::path(file).parent_path();
    const CommandResult result =
        RunCommand({"DICTDRIVER_SETTINGS=" + folder, kDictread, dictionary, "People.Id"});
    EXPECT_EQ(result.exit_status, 0);
    // An exact comparison, so nothing else may appear on standard error.
    EXPECT_EQ(result.errors, "Settings: " + said + "\n");
  }
}

// A host finds them in the records of the failures that they may cause, after the export's message and the
// cause that names the file.
TEST_F(LogonErrors, SettingsWithoutEffectFollowTheFailuresTheyMayCause) {
  const std::string dct = Put("shop.dct", dictionary_.ToBytes());
  // Nothing is ever written at this path, so the component that the settings name cannot be
  // loaded.
  const std::string missing_module = PathOf("nope/metadata.so");
  const std::string settings =
      Put("named/settings.ini", AsBytes("[Components]\nMetadataComponent = " + missing_module + "\n"));
  const std::string nowhere = PathOf("nowhere");
  // Each pair is a value for the variable and the text expected after the words "The dictionary".
  // In both, the cause that names the file comes before what is said of the settings.
  const std::pair<std::string, std::string> cases[] = {
      {nowhere,
       dct + " opens only through a metadata component, and none is installed.\nDICTDRIVER_SETTINGS names " +
           nowhere + ", which is not there, so every setting has its built-in default.\n"},
      {PathOf("named"), dct + " opens only through a metadata component. The metadata component \"" +
                            missing_module + "\" (as MetadataComponent in [Components] of " + settings +
                            " says) could not be loaded from " + missing_module +
                            ": there is no such file.\n"},
  };
  const CapturedMessages shown;
  for (const auto& [folder, messages] : cases) {
    SCOPED_TRACE(folder);
    // Set for a single logon and removed straight after, so that it does not carry over into the
    // next pass.
    setenv("DICTDRIVER_SETTINGS", folder.c_str(), 1);
    HostSession session;
    const Outcome outcome = session.LogOn({DictionaryAt(dct)});
    unsetenv("DICTDRIVER_SETTINGS");
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    EXPECT_THAT(outcome.causes, testing::Each(DB_INVALID_LOGON));
    EXPECT_EQ(outcome.messages, std::string(kCannotConnect) + "\nThe dictionary " + messages);
  }
  // Other failures are not theirs.
  setenv("DICTDRIVER_SETTINGS", nowhere.c_str(), 1);
  // A missing file has nothing to do with the settings, so the message ends with the file although
  // the variable again names a folder that is not there.
  const Outcome outcome = HostSession().LogOn({DictionaryAt(PathOf("missing.dc5"))});
  unsetenv("DICTDRIVER_SETTINGS");
  EXPECT_EQ(outcome.messages, std::string(kCannotConnect) + "\nThe file " + PathOf("missing.dc5").native() +
                                  " does not exist.\n");
  // The absent folder was in force for two logons with another folder in between, yet it is
  // announced once. The component that could not be loaded adds no line here.
  EXPECT_EQ(shown.lines, Lines{"Settings: DICTDRIVER_SETTINGS names " + nowhere +
                               ", which is not there, so every setting has its built-in default."});
}

// As one that another user may not read. Its settings have their defaults, which the run is told where it
// starts and after the failures that they may cause.
TEST_F(LogonErrors, ASettingsFileThatCannotBeReadIsNamed) {
  // A limit of 0.001 MiB, about 1049 bytes, would refuse the dictionary. It thus shows whether the
  // settings were read.
  const std::string settings = Put("named/settings.ini", AsBytes("[System]\nExpansionLimit = 0.001\n"));
  const std::string dictionary = Put("test.dc5", dictionary_.ToBytes());
  const std::string dct = Put("shop.dct", dictionary_.ToBytes());
  const std::string said = settings + " cannot be read, so every setting in it has its built-in default.";
  const CapturedMessages shown;
  setenv("DICTDRIVER_SETTINGS", PathOf("named").c_str(), 1);
  {
    // Refuses only to open the settings file and lets all else through. It lasts to the end of the
    // block, after which the same file can be read.
    const FaultyFileSystem unreadable([](FileOperation operation, TextView path) -> std::optional<FileError> {
      if (operation == FileOperation::kOpen && platform::FileNameOf(path) == platform::kSettingsFile)
        return FileError::kAccessDenied;
      return std::nullopt;
    });
    // Succeeds only because the tiny limit could not be read and the default holds.
    EXPECT_EQ(HostSession().LogOn({DictionaryAt(dictionary)}), DB_OK);
    const Outcome outcome = HostSession().LogOn({DictionaryAt(dct)});
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    // The logon to shop.dct fails for want of a component, which the unread settings might have
    // named, so the sentence about them follows the cause.
    EXPECT_EQ(outcome.messages, std::string(kCannotConnect) + "\nThe dictionary " + dct +
                                    " opens only through a metadata component, and none is installed.\n" +
                                    said + "\n");
  }
  // Once it can be read, it holds, and nothing more is said of it.
  const Outcome limited = HostSession().LogOn({DictionaryAt(dictionary)});
  unsetenv("DICTDRIVER_SETTINGS");
  // The same dictionary that opened above is now over the limit, without a restart of the driver
  // in between.
  EXPECT_EQ(limited, DB_INVALID_LOGON);
  EXPECT_THAT(limited.messages, EndsWith(" counts as damaged.\n"));
  // One line for three logons, though two of them met the unreadable file.
  EXPECT_EQ(shown.lines, Lines{"Settings: " + said});
}

// The dictionary, its data and a temporary folder where a user other than root reaches them: the files of the
// test are readable to all, and the temporary folder is the user's own.
class AsAnotherUser : public LogonErrors {
 protected:
  AsAnotherUser() {
    namespace fs = std::filesystem;
    // Lets other users enter and list the test's folder but not write to it. What they must write
    // goes into the two folders made below.
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    for (const char* own : {"temporary", "home"}) {
      fs::create_directory(PathOf(own));
      // Giving a folder to another user takes privileges. A failure throws, so no test goes on
      // with a folder that its user cannot write to.
      if (chown(PathOf(own).c_str(), CommandUser(), CommandGroup()) != 0) throw std::runtime_error("chown");
    }
    // Left empty but present, so the tool runs with the default settings and has no missing folder
    // to report.
    fs::create_directory(PathOf("settings"));
  }

  // Reaching the temporary folder takes the right to pass through every folder above it, which the
  // test cannot grant itself. If the user lacks it, or the command cannot be run as that user, the
  // tests are skipped with the reason and do not fail.
  void SetUp() override {
    try {
      if (RunCommandAsUser({"test", "-x", PathOf("temporary").native()}, 022).exit_status != 0)
        GTEST_SKIP() << "the folders of the tests are out of reach of a user other than root";
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
  }

  // Puts the environment in front of the program's name and the caller's words after it. LC_ALL=C
  // keeps the system's error texts in the wording that the tests compare with.
  CommandResult Dictread(const std::vector<std::string>& words, mode_t mask = 022) const {
    std::vector<std::string> line{"LC_ALL=C", "TMPDIR=" + PathOf("temporary").native(),
                                  "HOME=" + PathOf("home").native(),
                                  "DICTDRIVER_SETTINGS=" + PathOf("settings").native(), kDictread};
    line.insert(line.end(), words.begin(), words.end());
    return RunCommandAsUser(line, mask);
  }
};

// The private folder, and the tables expanded into it, keep their owner's rights whatever the umask took.
TEST_F(AsAnotherUser, LogsOnUnderAnyUmask) {
  const std::string dictionary = WriteDictionary();
  // Each mask takes something else from the owner: 0777 all rights, 0477 reading, 0377 writing and
  // entering, 0177 entering. The last, 022, is a common default and leaves the owner everything.
  for (const mode_t mask : {0777, 0477, 0377, 0177, 022}) {
    SCOPED_TRACE(mask);
    const CommandResult result = Dictread({dictionary, "People.Id"}, mask);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(result.output, "People.Id\n1\n2\n");
  }
}

// What the system refused is said in its own words.
TEST_F(AsAnotherUser, HearsWhyTheSystemRefusedAFile) {
  // The system's own text for the error, taken here so that no wording is fixed in the test.
  const std::string denied = std::strerror(EACCES);
  const std::string dictionary = WriteDictionary();
  const std::string secret = Put("secret.dc5", dictionary_.ToBytes());
  // Root could read the file even without any rights set, which is why the tool has to run as
  // another user.
  std::filesystem::permissions(secret, std::filesystem::perms::none);
  const CommandResult refused = Dictread({secret});
  EXPECT_NE(refused.exit_status, 0);
  EXPECT_THAT(refused.errors, HasSubstr("The file " + secret + " cannot be read: " + denied + ".\n"));

  // Now the dictionary can be read but its data cannot, so the failure comes from opening the
  // table, and the message names the data file.
  std::filesystem::permissions(PathOf("data.sqlite"), std::filesystem::perms::none);
  const CommandResult locked = Dictread({dictionary, "People.Id"});
  EXPECT_NE(locked.exit_status, 0);
  EXPECT_THAT(locked.errors,
              HasSubstr(PathOf("data.sqlite").native() + ": unable to open database file (" + denied + ")"));
}

// Refuses to open the files that `refused` picks, as the system does once the process's descriptors run out.
class NoDescriptorsLeft : public ForwardingFileSystem {
 public:
  using Choice = std::function<bool(TextView path, platform::Access access)>;

  explicit NoDescriptorsLeft(Choice refused) : refused_(std::move(refused)) {}

  std::unique_ptr<platform::File> Open(TextView path, platform::Access access,
                                       platform::Creation creation) override {
    // Throws the error with the system's own code, so the messages can end in the system's text
    // for it. Other files go on to the real file system.
    if (refused_(path, access)) throw CFileException(FileError::kTooManyOpenFiles, EMFILE);
    return real().Open(path, access, creation);
  }

 private:
  Choice refused_;
};

TEST_F(LogonErrors, SayWhenTheProcessHasNoDescriptorsLeft) {
  const std::string path = WriteDictionary();
  const std::string too_many = std::strerror(EMFILE);
  const CString temporary = platform::TemporaryFolder();
  // Picks out one unpacked table by the temporary folder at the start and the ending of its name,
  // without needing to know what lies between.
  const auto views_table = [&](TextView opened) {
    return opened.starts_with(temporary) && opened.ends_with(u"vw.dbf");
  };
  // One failure for each stage of a logon: opening the dictionary, writing a table while
  // unpacking, and reading that table afterwards. Each stage has its own wording, and the system's
  // reason comes last.
  const std::pair<NoDescriptorsLeft::Choice, std::string> cases[] = {
      {[&](TextView opened, platform::Access) { return opened == FromUtf8(path); },
       "The file " + path + " cannot be read: " + too_many + "."},
      {[&](TextView opened, platform::Access access) {
         // Any access but plain reading means that the table is being written, which sets this
         // stage apart from the next.
         return views_table(opened) && access != platform::Access::kRead;
       },
       "The dictionary " + path + " could not be unpacked into the temporary folder: " + too_many + "."},
      // Once unpacked, the tables are read by the xBase module.
      {[&](TextView opened, platform::Access access) {
         return views_table(opened) && access == platform::Access::kRead;
       },
       "The dictionary " + path + " cannot be read: " + too_many + "."},
  };
  for (const auto& [refused, cause] : cases) {
    SCOPED_TRACE(cause);
    // Replaces the file system for one pass only, and must be in place before the logon below.
    const NoDescriptorsLeft file_system(refused);
    const Outcome outcome = HostSession().LogOn({DictionaryAt(path)});
    EXPECT_EQ(outcome, DB_INVALID_LOGON);
    EXPECT_THAT(outcome.causes, testing::Each(DB_INVALID_LOGON));
    // The whole text is compared, so a failure at one stage must not bring in the message of
    // another.
    EXPECT_EQ(outcome.messages, std::string(kCannotConnect) + "\n" + cause + "\n");
  }
}

}  // namespace
}  // namespace dictdriver::kit
