/*
 * Carries out file access with POSIX calls behind the File and FileSystem interfaces.
 * GetFileSystem yields PosixFileSystem or a replacement; Open turns its arguments into flags and
 * hands back a PosixFile that owns the descriptor. System calls whose failure must reach the
 * caller run through Checked, which throws a CFileException with the cause from CauseOf. The
 * Status methods answer nothing on failure instead. Reads and writes name their own offset, so no
 * file position is shared.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/folder_listing.h"
#include "platform/path.h"
#include "platform/process_wide.h"

namespace dictdriver::platform {
namespace {

constexpr size_t kSystemErrorTextSize = 256;

FileError CauseOf(int error) {
  switch (error) {
    case ENOENT: return FileError::kNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileError::kBadPath;
    case EMFILE:
    case ENFILE: return FileError::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // Opening a folder for writing fails with this, while opening it for reading succeeds and is
    // refused by Open itself; both end as kAccessDenied.
    case EISDIR:
    case EBADF: return FileError::kAccessDenied;
    // An offset or size beyond off_t turns negative in the casts below, and the system refuses it
    // with EINVAL.
    case EINVAL:
    case EOVERFLOW: return FileError::kBadSeek;
    case EIO: return FileError::kHardwareIo;
    case EBUSY:
    case ETXTBSY: return FileError::kSharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::kDiskFull;
    case EEXIST: return FileError::kAlreadyExists;
    default: return FileError::kGeneric;
  }
}

// Repeats a system call that a signal interrupts, and throws when it fails.
template <typename Call>
auto Checked(Call call) {
  for (;;) {
    // The call must return a negative number and set errno on failure. The result keeps the call's
    // own type, so byte counts from pread and pwrite are not narrowed.
    if (const auto result = call(); result >= 0) return result;
    if (errno != EINTR) throw CFileException(CauseOf(errno), errno);
  }
}

bool HoldsNul(TextView path) { return path.find(u'\0') != TextView::npos; }

std::string CheckedPath(TextView path) {
  // The system reads a path only up to its first NUL, so a longer name would reach a different
  // file.
  if (HoldsNul(path)) throw CFileException(FileError::kBadPath);
  return NativePath(path);
}

FileTime TimeOf(const timespec& instant) { return {instant.tv_sec, instant.tv_nsec}; }

FileStatus StatusOf(const struct stat& status) {
  return {.is_folder = S_ISDIR(status.st_mode),
          .size = static_cast<uint64_t>(status.st_size),
          .identity = {status.st_dev, status.st_ino},
          .accessed = TimeOf(status.st_atim),
          .modified = TimeOf(status.st_mtim),
          .changed = TimeOf(status.st_ctim)};
}

constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;

int OpenFlags(Access access, Creation creation) {
  // Both tables are indexed by enum value, so their order must follow the declarations of Access
  // and Creation.
  constexpr int kByAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
  constexpr int kByCreation[] = {0, O_CREAT | O_TRUNC, O_CREAT, O_CREAT | O_EXCL | O_NOFOLLOW};
  // Without O_NONBLOCK, a path that names a pipe would hold the host until somebody writes to it.
  return kByAccess[static_cast<int>(access)] | kByCreation[static_cast<int>(creation)] | O_CLOEXEC |
         O_NONBLOCK | O_NOCTTY;
}

class PosixFile : public File {
 public:
  PosixFile(const std::string& path, int flags, mode_t mode)
      : descriptor_(Checked([&] { return open(path.c_str(), flags, mode); })) {}
  ~PosixFile() override { close(descriptor_); }
  // A copy would close the same descriptor a second time, by when the number may belong to another
  // file.
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    size_t done = 0;
    // pread may return less than was asked for, and only 0 means the end. Reading 4 bytes at
    // offset 8 of a 10-byte file gets 2, then 0, and answers 2.
    while (done < buffer.size()) {
      const ssize_t count = Checked([&] {
        return pread(descriptor_, buffer.data() + done, buffer.size() - done,
                     static_cast<off_t>(offset + done));
      });
      if (count == 0) break;
      done += static_cast<size_t>(count);
    }
    return done;
  }

  void WriteAt(uint64_t offset, ByteView bytes) override {
    // Goes on after a partial write. When a later round throws, the bytes of the earlier rounds
    // are already in the file.
    for (size_t done = 0; done < bytes.size();) {
      done += static_cast<size_t>(Checked([&] {
        return pwrite(descriptor_, bytes.data() + done, bytes.size() - done,
                      static_cast<off_t>(offset + done));
      }));
    }
  }

  uint64_t Size() override { return static_cast<uint64_t>(Stat().st_size); }

  void Resize(uint64_t size) override {
    Checked([&] { return ftruncate(descriptor_, static_cast<off_t>(size)); });
  }

  std::optional<FileStatus> Status() override {
    struct stat status {};
    if (fstat(descriptor_, &status) != 0) return std::nullopt;
    return StatusOf(status);
  }

  bool IsRegular() const { return S_ISREG(Stat().st_mode); }

  // A umask may take the owner's own rights from a file that was just made, which the next open of it would
  // then be refused.
  void KeepOwnerReadWrite() const {
    // Keeps the permission bits and drops the file type, which fchmod does not take.
    const mode_t mode = Stat().st_mode & ALLPERMS;
    // For example, a umask of 0222 turns 0666 into 0444, and this makes it 0644.
    if ((mode & kOwnerReadWrite) != kOwnerReadWrite)
      Checked([&] { return fchmod(descriptor_, mode | kOwnerReadWrite); });
  }

 private:
  struct stat Stat() const {
    struct stat status {};
    Checked([&] { return fstat(descriptor_, &status); });
    return status;
  }

  int descriptor_;
};

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> Open(TextView path, Access access, Creation creation) override {
    const std::string native = CheckedPath(path);
    const int flags = OpenFlags(access, creation);
    std::unique_ptr<PosixFile> file;
    // Success here means that this call made the file, so its mode can be mended without the steps
    // of OpenOrCreate.
    if (creation == Creation::kCreateNew) {
      file = std::make_unique<PosixFile>(native, flags, kOwnerReadWrite);
      file->KeepOwnerReadWrite();
    } else if ((flags & O_CREAT) != 0) {
      file = OpenOrCreate(native, flags);
    } else {
      // Without O_CREAT the system ignores the mode.
      file = std::make_unique<PosixFile>(native, flags, 0);
    }
    // Asks the open descriptor rather than the path, so the answer concerns the very file that was
    // opened. Throwing destroys `file` and closes it.
    if (!file->IsRegular()) throw CFileException(FileError::kAccessDenied);
    return file;
  }

  void Remove(TextView path) override {
    const std::string native = CheckedPath(path);
    // Removes the name; a File still open on it can be used until it is closed.
    Checked([&] { return unlink(native.c_str()); });
  }

  void Rename(TextView from, TextView to) override {
    const std::string old_name = CheckedPath(from);
    const std::string new_name = CheckedPath(to);
    Checked([&] { return std::rename(old_name.c_str(), new_name.c_str()); });
  }

  std::optional<FileStatus> Status(TextView path) override {
    struct stat status {};
    // stat follows links, so a link to nothing gives no status.
    if (HoldsNul(path) || stat(NativePath(path).c_str(), &status) != 0) return std::nullopt;
    return StatusOf(status);
  }

  std::vector<CString> List(TextView folder) override {
    std::vector<CString> names;
    if (HoldsNul(folder)) return names;
    for (const std::string& name : ListNativeFolder(NativePath(folder))) names.push_back(FromUtf8(name));
    return names;
  }

  void CreateFolder(TextView path) override {
    const std::string native = CheckedPath(path);
    Checked([&] { return mkdir(native.c_str(), S_IRWXU); });
  }

 private:
  // A file that this call makes is told from one that was there, so that only the new one has its mode
  // mended; one that was there keeps what its owner gave it.
  static std::unique_ptr<PosixFile> OpenOrCreate(const std::string& native, int flags) {
    try {
      // O_EXCL makes the open fail with EEXIST when the name is taken, even by a link, so success
      // proves the file is new.
      auto made = std::make_unique<PosixFile>(native, flags | O_EXCL, DEFFILEMODE);
      made->KeepOwnerReadWrite();
      return made;
    } catch (const CFileException& failure) {
      if (failure.system_error != EEXIST) throw;
    }
    try {
      // Dropping O_CREAT ensures that only a file already there is opened. O_TRUNC stays in the
      // flags if it was asked for.
      return std::make_unique<PosixFile>(native, flags & ~O_CREAT, 0);
    } catch (const CFileException& failure) {
      // Gone in between, or a link to nothing: as the system would have it without the distinction.
      if (failure.system_error != ENOENT) throw;
    }
    // Without O_EXCL this follows a link and makes its target. Whether the file is new cannot be
    // told here, so its mode is left as it is.
    return std::make_unique<PosixFile>(native, flags, DEFFILEMODE);
  }
};

constinit Replaceable<FileSystem, PosixFileSystem> current_file_system;

}  // namespace

// Calls the overload for timespec, not itself.
CivilTime LocalTimeOf(FileTime time) { return LocalTimeOf(timespec{time.seconds, time.nanoseconds}); }

bool IsSameEdition(const FileStatus& a, const FileStatus& b) {
  // The access time is left out because merely reading the file can move it.
  return a.is_folder == b.is_folder && a.identity == b.identity && a.size == b.size &&
         a.modified == b.modified && a.changed == b.changed;
}

std::string FileSystem::NativeName(TextView path) { return NativePath(path); }

FileError FileErrorOf(int error) { return CauseOf(error); }

CString SystemErrorText(int error) {
  std::array<char, kSystemErrorTextSize> buffer{};
  // This strerror_r returns a pointer that need not point into the buffer, so its result is used
  // and not the buffer.
  return FromUtf8(strerror_r(error, buffer.data(), buffer.size()));
}

FileSystem& GetFileSystem() { return current_file_system.Get(); }
FileSystem* SetFileSystem(FileSystem* file_system) { return current_file_system.Replace(file_system); }

Bytes ReadWholeFile(TextView path) {
  const std::unique_ptr<File> file = GetFileSystem().Open(path, Access::kRead, Creation::kOpenExisting);
  Bytes contents(file->Size());
  // The file may shrink between the two calls; the buffer is cut to what was read. Bytes added
  // after Size are not read.
  contents.resize(file->ReadAt(0, contents));
  return contents;
}

void WriteWholeFile(TextView path, ByteView contents) {
  // Opening empties the file first, so no tail of longer old contents remains. The temporary File
  // closes at the end of the statement.
  GetFileSystem().Open(path, Access::kWrite, Creation::kCreateOrTruncate)->WriteAt(0, contents);
}

}  // namespace dictdriver::platform
