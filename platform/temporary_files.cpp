#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/folders.h"
#include "platform/path.h"
#include "platform/process_wide.h"

namespace dictdriver::platform {
namespace {

CString RandomDigits(size_t count) {
  std::array<uint8_t, 32> random{};
  if (getrandom(random.data(), count, 0) != static_cast<ssize_t>(count))
    throw CFileException(FileError::kGeneric);
  CString digits;
  for (size_t i = 0; i < count; ++i) digits += u"0123456789ABCDEF"[random[i] % 16];
  return digits;
}

// Earlier versions named their folders "dictdriver-" and the digits, and held no lock: such a folder may be
// in use, so it is never taken for abandoned.
constexpr std::string_view kFolderPrefix = "dictdriver-run-";
constexpr size_t kFolderDigits = 12;

// A folder is made under a hidden draft name, locked, and only then given its name.
constexpr char16_t kDraftMark = u'.';

// A process locks its draft a few calls after making it; one that has gone longer without was killed first,
// or was held up, and gives that draft up once it finds that it cannot lock it.
constexpr time_t kDraftLockSeconds = 60;
constexpr int kDraftAttempts = 3;

bool IsFolderName(std::string_view name) {
  return name.size() == kFolderPrefix.size() + kFolderDigits && name.starts_with(kFolderPrefix) &&
         name.find_first_not_of("0123456789ABCDEF", kFolderPrefix.size()) == std::string_view::npos;
}

bool IsDraftName(std::string_view name) {
  return !name.empty() && name.front() == kDraftMark && IsFolderName(name.substr(1));
}

bool IsOlderThan(const struct stat& status, time_t seconds) {
  timespec now{};
  return clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec - status.st_mtim.tv_sec > seconds;
}

using Listing = std::unique_ptr<DIR, int (*)(DIR*)>;

// Reads the folder behind `folder` without moving or closing it.
Listing ListingOf(int folder) {
  const int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  Listing listing(copy < 0 ? nullptr : fdopendir(copy), closedir);
  if (!listing && copy >= 0) close(copy);
  return listing;
}

// Only regular files go: anything else was not put there by this library.
void RemoveFilesIn(int folder) {
  const Listing listing = ListingOf(folder);
  while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
    struct stat status {};
    if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
      unlinkat(folder, entry->d_name, 0);
  }
}

// Whether `name` still leads to the folder that `folder` holds open.
bool StillNames(int parent, const char* name, int folder) {
  struct stat named {};
  struct stat held {};
  return fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(folder, &held) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// A private folder is locked by its process for as long as it lives, so one whose lock can be taken has lost
// its process to a signal or a crash; so has a draft whose lock can be taken once it is older than the time
// that its process needs to lock it. Only folders of this user that nobody else may enter are candidates.
void RemoveIfAbandoned(int parent, const char* name, bool is_draft) {
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  struct stat status {};
  if (fstat(folder, &status) == 0 && status.st_uid == geteuid() &&
      (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 && (!is_draft || IsOlderThan(status, kDraftLockSeconds)) &&
      flock(folder, LOCK_EX | LOCK_NB) == 0 && StillNames(parent, name, folder)) {
    RemoveFilesIn(folder);
    unlinkat(parent, name, AT_REMOVEDIR);
  }
  close(folder);
}

void RemoveAbandonedFolders(const std::string& parent) noexcept {
  const int folder = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  const Listing listing = ListingOf(folder);
  while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
    const bool is_draft = IsDraftName(entry->d_name);
    if (is_draft || IsFolderName(entry->d_name)) RemoveIfAbandoned(folder, entry->d_name, is_draft);
  }
  close(folder);
}

class PrivateFolder {
 public:
  PrivateFolder() {
    pthread_atfork(nullptr, nullptr, [] { ProcessWide<PrivateFolder>().ReleaseLock(); });
  }

  CString Path() {
    const std::lock_guard lock(mutex_);
    // A long-running host can find it tidied away by the system.
    if (!IsOurs() || access(native_.c_str(), F_OK) != 0) Create();
    return path_;
  }

  void Remove() noexcept {
    constexpr int kOpenFolders = 4;
    const std::lock_guard lock(mutex_);
    if (!IsOurs()) return;
    const auto remove = [](const char* path, const struct stat*, int, FTW*) {
      std::remove(path);
      return 0;
    };
    nftw(native_.c_str(), remove, kOpenFolders, FTW_DEPTH | FTW_PHYS);
    ReleaseLock();
    owner_ = 0;
  }

 private:
  // A forked child inherits this object, but not the folder.
  bool IsOurs() const { return owner_ == getpid(); }

  // A forked child shares the lock, which would keep the folder of a killed parent for as long as the child
  // runs. So the child lets go of it; being one descriptor of several, that leaves the parent's lock held.
  void ReleaseLock() noexcept {
    if (const int held = lock_.exchange(-1); held >= 0) close(held);
  }

  // The folder is locked before it takes a name that another process would clear away.
  void Create() {
    CString parent = EnvironmentVariable("TMPDIR").value_or(CString());
    if (parent.empty()) parent = u"/tmp";
    parent = FullPath(parent);
    RemoveAbandonedFolders(NativePath(parent));
    ReleaseLock();

    // A draft that another process took for abandoned, while this one was held up, is left to it.
    for (int attempt = 1;; ++attempt) {
      const CString name = FromUtf8(kFolderPrefix) + RandomDigits(kFolderDigits);
      // Made first, since nothing may fail once the folder has its name.
      CString path = JoinPath(parent, name + u'/');
      std::string native = NativePath(path);
      if (const std::optional<int> held = TryToName(parent, name)) {
        lock_ = *held;
        path_ = std::move(path);
        native_ = std::move(native);
        owner_ = getpid();
        return;
      }
      if (attempt == kDraftAttempts) throw CFileException(FileError::kGeneric);
    }
  }

  // Makes a draft, locks it and gives it `name`: answers the descriptor that holds the lock. Nothing when the
  // draft was taken or cleared away meanwhile. Throws CFileException.
  static std::optional<int> TryToName(const CString& parent, const CString& name) {
    const CString draft = JoinPath(parent, kDraftMark + name);
    const std::string native_draft = NativePath(draft);
    const std::string native_name = NativePath(JoinPath(parent, name));
    GetFileSystem().CreateFolder(draft);
    // The umask may have taken some of the mode, and without all of it the folder cannot even be opened.
    if (chmod(native_draft.c_str(), S_IRWXU) != 0) return DropDraft(native_draft, -1, errno);
    const int held = open(native_draft.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0) return DropDraft(native_draft, held, errno);
    // Where the file system has no such locks, no other process can take the lock either.
    if (flock(held, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      close(held);
      return std::nullopt;
    }
    if (!StillNames(AT_FDCWD, native_draft.c_str(), held)) return DropDraft(native_draft, held, ENOENT);
    if (renameat2(AT_FDCWD, native_draft.c_str(), AT_FDCWD, native_name.c_str(), RENAME_NOREPLACE) != 0)
      return DropDraft(native_draft, held, errno);
    return held;
  }

  // A draft that is gone, or no longer ours, is tried again under another name; other failures are final.
  static std::optional<int> DropDraft(const std::string& native_draft, int held, int error) {
    if (held >= 0) close(held);
    if (error == ENOENT) return std::nullopt;
    rmdir(native_draft.c_str());
    throw CFileException(error == EEXIST ? FileError::kAlreadyExists : FileError::kGeneric, error);
  }

  std::mutex mutex_;
  pid_t owner_ = 0;
  std::atomic<int> lock_ = -1;
  CString path_;
  std::string native_;
};

const struct RemoveAtExit {
  ~RemoveAtExit() { RemoveTemporaryFolder(); }
} remove_at_exit;

}  // namespace

CString TemporaryFolder() { return ProcessWide<PrivateFolder>().Path(); }

void RemoveTemporaryFolder() noexcept { ProcessWide<PrivateFolder>().Remove(); }

std::unique_ptr<File> OpenScratchFile() {
  const CString path = TemporaryFolder() + RandomDigits(16);
  std::unique_ptr<File> file = GetFileSystem().Open(path, Access::kReadWrite, Creation::kCreateNew);
  GetFileSystem().Remove(path);
  return file;
}

CString NewGuidText() {
  CString text = u"{";
  for (const size_t digits : {8, 4, 4, 4, 12}) text += RandomDigits(digits) + u'-';
  text.back() = u'}';
  return text;
}

}  // namespace dictdriver::platform
