/*
 * Checks that making the process's private temporary folder also clears away those that dead
 * processes left behind, and spares the ones in use or not of this library's making. A folder is
 * in use while a process holds a flock on it. The tests plant candidates under a TMPDIR of their
 * own, by hand or through a forked FolderOwner, and then call TemporaryFolder, which does the
 * clearing. DraftTakenMeanwhile steps in between the making and the locking of a draft.
 */
#include "platform/temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/kit/forwarding_file_system.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::platform {
namespace {

namespace fs = std::filesystem;

// Private folders are made in a folder of the test's own, and the process starts each test without one.
class AbandonedFolders : public testing::Test {
 protected:
  // The old folder has to go first: while the process has one, TemporaryFolder would return it and
  // neither look at the new TMPDIR nor clear anything. The value is copied because setenv may
  // invalidate what getenv returned.
  AbandonedFolders() {
    if (const char* value = std::getenv("TMPDIR")) saved_ = value;
    RemoveTemporaryFolder();
    setenv("TMPDIR", parent_.path().c_str(), 1);
  }

  // Runs before parent_ is destroyed, so the folder made under it is removed first. A variable
  // that was not set is unset again, not left empty.
  ~AbandonedFolders() override {
    RemoveTemporaryFolder();
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  kit::TemporaryDirectory parent_;
  std::optional<std::string> saved_;
};

// A process that makes its private folder with a file in it, and waits to be killed. With a keeper, it has
// forked a child first that outlives it.
class FolderOwner {
 public:
  // Returns only after the child's report has come through the pipe, so the folder and its file
  // exist by then. The report is the keeper's process ID, or 0 without one, then a space, the
  // folder and a line break.
  explicit FolderOwner(bool with_keeper = false) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    // Serve does not return, so the child never runs on into the test's own code.
    if (pid_ == 0) Serve(channel[1], with_keeper);
    // With its own writing end open, the parent would wait forever for a child that died without a
    // report, as read would see no end of the data.
    close(channel[1]);
    std::string report;
    char byte = 0;
    while (read(channel[0], &byte, 1) == 1 && byte != '\n') report += byte;
    close(channel[0]);
    const size_t space = report.find(' ');
    // Also reached when fork failed: no process then holds the writing end, and the report stays
    // empty.
    if (space == std::string::npos) throw std::runtime_error("no report from the child");
    keeper_ = std::stoi(report.substr(0, space));
    folder_ = report.substr(space + 1);
  }

  ~FolderOwner() {
    Kill();
    // The keeper is a child of the child, so this process can kill it but cannot wait for it.
    if (keeper_ > 0) kill(keeper_, SIGKILL);
  }

  FolderOwner(const FolderOwner&) = delete;
  FolderOwner& operator=(const FolderOwner&) = delete;

  // SIGKILL leaves the process no chance to tidy up, so its folder stays behind. Waiting makes
  // sure that it is gone, and its lock with it, before the test goes on. Setting pid_ to 0 makes
  // the destructor's second call do nothing.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  const fs::path& folder() const { return folder_; }

 private:
  // Leaves only through _exit, so that the child does not run the exit handlers inherited from the
  // test program. Any exception ends the child too, and the parent then sees a pipe without a
  // report.
  [[noreturn]] static void Serve(int channel, bool with_keeper) {
    try {
      const CString folder = TemporaryFolder();
      WriteWholeFile(folder + u"table", AsBytes("rows"));
      // The keeper reports, so that the report comes after it has let go of what it shares with its parent.
      const pid_t keeper = with_keeper ? fork() : 0;
      if (keeper < 0) _exit(1);
      // Without a keeper the process itself comes in here. With one, only the keeper does, since
      // fork gives its parent a positive number.
      if (keeper == 0) {
        const std::string report = std::to_string(with_keeper ? getpid() : 0) + ' ' + ToUtf8(folder) + '\n';
        if (write(channel, report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(1);
      }
    } catch (...) {
      _exit(1);
    }
    // Both the owner and its keeper wait here until they are killed.
    for (;;) pause();
  }

  pid_t pid_ = 0;
  pid_t keeper_ = 0;
  fs::path folder_;
};

TEST_F(AbandonedFolders, AreRemovedOnceTheirProcessHasGone) {
  FolderOwner killed;
  FolderOwner living;
  FolderOwner forked(true);
  ASSERT_TRUE(fs::exists(killed.folder() / "table"));
  killed.Kill();
  // Its keeper lives on. A flock is shared with a forked child, so the folder would still seem in
  // use had the keeper not let go of it.
  forked.Kill();

  const fs::path own = TemporaryFolder();
  EXPECT_FALSE(fs::exists(killed.folder()));
  EXPECT_FALSE(fs::exists(forked.folder()));
  EXPECT_TRUE(fs::exists(living.folder() / "table"));
  EXPECT_TRUE(fs::exists(own));
  EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);
  // Those of the living process and of this one.
  EXPECT_EQ(std::distance(fs::directory_iterator(parent_.path()), fs::directory_iterator()), 2);
}

// Without the owner's every right the folder would be of no use, and would not be known for one of ours.
TEST_F(AbandonedFolders, AreRemovedWhateverTheUmaskTheyWereMadeUnder) {
  // The mask takes away the owner's right to enter a folder and all rights of others: one asked
  // for with 0700 would come out as 0600. The child inherits it through fork. The destructor puts
  // the old mask back, even if a check throws.
  struct Umask {
    explicit Umask(mode_t mask) : saved(umask(mask)) {}
    ~Umask() { umask(saved); }
    const mode_t saved;
  } umask_of_the_host(0177);
  const fs::path earlier = parent_.path() / "dictdriver-run-0123456789AB";
  fs::create_directory(earlier);
  // The rights that such a mask leaves. A folder like this must still be recognised and cleared
  // away.
  fs::permissions(earlier, fs::perms::owner_read | fs::perms::owner_write);
  FolderOwner killed;
  killed.Kill();

  const fs::path own = TemporaryFolder();
  EXPECT_FALSE(fs::exists(killed.folder()));
  EXPECT_FALSE(fs::exists(earlier));
  EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);
}

// A process killed after making its hidden draft, and before naming it, leaves the draft behind.
TEST_F(AbandonedFolders, AreDraftsTooOnceTheirProcessHasHadTimeToLockThem) {
  // Makes a folder that looks like a draft last changed `age` ago. The age matters because a new
  // draft without a lock may belong to a process that is just about to lock it.
  const auto draft = [&](const char* name, std::chrono::seconds age) {
    const fs::path folder = parent_.path() / name;
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    fs::last_write_time(folder, fs::file_time_type::clock::now() - age);
    return folder;
  };
  const fs::path killed = draft(".dictdriver-run-0123456789AB", std::chrono::hours(1));
  const fs::path fresh = draft(".dictdriver-run-0123456789AC", std::chrono::seconds(0));
  const fs::path locked = draft(".dictdriver-run-0123456789AD", std::chrono::hours(1));
  // Lower-case letters at the end are not how the library names its drafts, so neither its age nor
  // the missing lock counts against it.
  const fs::path stranger = draft(".dictdriver-run-0123456789ae", std::chrono::hours(1));
  const int lock = open(locked.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A flock belongs to the opened descriptor and not to the process, so this one also stands in
  // the way of TemporaryFolder in the same process.
  ASSERT_EQ(flock(lock, LOCK_EX), 0);

  TemporaryFolder();
  // Released only now, since the lock has to last through the clearing.
  close(lock);
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(locked));
  EXPECT_TRUE(fs::exists(stranger));
}

TEST_F(AbandonedFolders, AreOnlyThoseOfThisLibrary) {
  const fs::path& parent = parent_.path();
  const kit::TemporaryDirectory elsewhere;
  elsewhere.Write(u"table", AsBytes("rows"));
  // Writing the file brings the folder into being. The rights are set afterwards, so the umask has
  // no say in them.
  const auto make = [&](const char* name, fs::perms permissions) {
    parent_.Write(FromUtf8(std::string(name) + "/table"), AsBytes("rows"));
    fs::permissions(parent / name, permissions);
  };
  make("dictdriver-run-0123456789AB", fs::perms::owner_all);
  // From here on each folder differs from a private one in one respect. This one has rights for
  // the group; the next two have lower-case letters and a name one character short.
  make("dictdriver-run-0123456789AC", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  make("dictdriver-run-0123456789ab", fs::perms::owner_all);
  make("dictdriver-run-0123456789A", fs::perms::owner_all);
  make("dictdriver-run-0123456789AE", fs::perms::owner_all);
  // A folder inside, which is expected to stay.
  fs::create_directory(parent / "dictdriver-run-0123456789AE/inner");
  // The name fits, but it is a link. Following it would delete the rows in a folder elsewhere.
  fs::create_directory_symlink(elsewhere.path(), parent / "dictdriver-run-0123456789AF");
  // Gives the target the rights of a private folder, so that it is not spared merely because of
  // its rights.
  fs::permissions(elsewhere.path(), fs::perms::owner_all);
  make("dictdriver-0123456789AB", fs::perms::owner_all);  // an earlier version's, which takes no lock

  TemporaryFolder();
  EXPECT_FALSE(fs::exists(parent / "dictdriver-run-0123456789AB"));
  for (const char* kept : {"dictdriver-run-0123456789AC/table", "dictdriver-run-0123456789ab/table",
                           "dictdriver-run-0123456789A/table", "dictdriver-run-0123456789AE/inner",
                           "dictdriver-0123456789AB/table"})
    EXPECT_TRUE(fs::exists(parent / kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(parent / "dictdriver-run-0123456789AF"));
  EXPECT_TRUE(fs::exists(elsewhere.path() / "table"));
}

// Stands in for another process that took this one's first draft for abandoned while this one was held up
// between making and locking it: the other has locked the draft, or has already cleared it away.
class DraftTakenMeanwhile : public kit::ForwardingFileSystem {
 public:
  enum class Taker { kLocksIt, kClearsItAway };

  explicit DraftTakenMeanwhile(Taker taker) : taker_(taker) {}
  ~DraftTakenMeanwhile() override {
    if (lock_ >= 0) close(lock_);
  }

  // Steps in after the folder is made and before the caller gets to lock it. Only the first folder
  // is affected, so a second attempt goes through untouched.
  void CreateFolder(TextView path) override {
    real().CreateFolder(path);
    if (!draft_.empty()) return;
    draft_ = ToUtf8(path);
    if (taker_ == Taker::kClearsItAway) {
      fs::remove(draft_);
      return;
    }
    // The descriptor stays open until the destructor, and the lock lasts as long.
    lock_ = open(draft_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) != 0) throw std::runtime_error("cannot lock the draft");
  }

  const fs::path& draft() const { return draft_; }
  int lock() const { return lock_; }

 private:
  Taker taker_;
  fs::path draft_;
  int lock_ = -1;
};

// Tries for the lock without waiting, on a descriptor of its own. EWOULDBLOCK then means that
// another descriptor holds it, even one of this same process. A lock gained by the attempt ends
// with the close, and a folder that cannot be opened counts as not locked.
bool IsLockedByAnother(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool locked = descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (descriptor >= 0) close(descriptor);
  return locked;
}

TEST_F(AbandonedFolders, TakeNoDraftThatAnotherProcessHolds) {
  const DraftTakenMeanwhile taken(DraftTakenMeanwhile::Taker::kLocksIt);
  const fs::path own = TemporaryFolder();
  // Compared by inode and not by path, because a draft changes its name when it becomes the real
  // folder. Had the held draft been used after all, its inode would show it.
  struct stat held {};
  struct stat named {};
  ASSERT_EQ(fstat(taken.lock(), &held), 0);
  ASSERT_EQ(stat(own.c_str(), &named), 0);
  EXPECT_NE(held.st_ino, named.st_ino);
  EXPECT_TRUE(fs::exists(taken.draft()));  // for the other process to clear away
  EXPECT_TRUE(IsLockedByAnother(own));
  EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);
}

TEST_F(AbandonedFolders, MakeAnotherDraftForOneClearedAwayMeanwhile) {
  // The draft is gone before it can be locked, so the library has to notice and start over with a
  // new one.
  const DraftTakenMeanwhile cleared(DraftTakenMeanwhile::Taker::kClearsItAway);
  const fs::path own = TemporaryFolder();
  EXPECT_TRUE(fs::is_directory(own));
  EXPECT_TRUE(IsLockedByAnother(own));
  EXPECT_FALSE(fs::exists(cleared.draft()));
  // Throws, and so fails the test, if the folder cannot be used for files.
  WriteWholeFile(own.u16string() + u"table", AsBytes("rows"));
}

}  // namespace
}  // namespace dictdriver::platform
