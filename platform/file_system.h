// All file access goes through here, so that tests can make any operation fail.
// Paths are translated as NativePath describes. Failures are thrown as CFileException.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/civil_time.h"
#include "platform/exceptions.h"
#include "platform/text.h"

namespace dictdriver::platform {

// Equal for two names of one file.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t number = 0;

  bool operator==(const FileIdentity&) const = default;
};

// An instant as the file system keeps it, independent of any time zone.
struct FileTime {
  int64_t seconds = 0;  // since 1970-01-01 UTC
  int64_t nanoseconds = 0;

  bool operator==(const FileTime&) const = default;
};

// In the process's time zone, to the millisecond.
CivilTime LocalTimeOf(FileTime time);

struct FileStatus {
  bool is_folder = false;
  uint64_t size = 0;
  FileIdentity identity;
  FileTime accessed;
  FileTime modified;
  // Moves with every write, and with every change of the other times; nobody can set it back.
  FileTime changed;
};

// Whether the two describe one file that nobody has written to, or touched, in between. A file put in the
// place of another is another, even where it has the inode number, size and times of the one it replaces.
bool IsSameEdition(const FileStatus& a, const FileStatus& b);

// An open regular file, closed by its destructor. It has no position and no buffer.
class File {
 public:
  virtual ~File() = default;

  // Fills `buffer` unless the file ends first. Answers the number of bytes read.
  virtual size_t ReadAt(uint64_t offset, MutableBytes buffer) = 0;
  virtual void WriteAt(uint64_t offset, ByteView bytes) = 0;
  virtual uint64_t Size() = 0;
  virtual void Resize(uint64_t size) = 0;

  // Of this very file, whatever its name has come to name since it was opened. Nothing where that cannot be
  // told.
  virtual std::optional<FileStatus> Status() { return std::nullopt; }
};

enum class Access { kRead, kWrite, kReadWrite };

enum class Creation {
  kOpenExisting,
  kCreateOrTruncate,
  kOpenOrCreate,
  kCreateNew,  // for the owner only, following no link; FileError::kAlreadyExists when the name is taken
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::unique_ptr<File> Open(TextView path, Access access, Creation creation) = 0;
  virtual void Remove(TextView path) = 0;

  // Replaces a file that already has the new name.
  virtual void Rename(TextView from, TextView to) = 0;

  // Nothing when there is no such file or folder, or it cannot be reached.
  virtual std::optional<FileStatus> Status(TextView path) = 0;

  // The names in a folder, sorted by code; none when it cannot be read.
  virtual std::vector<CString> List(TextView folder) = 0;

  // For the owner only. FileError::kAlreadyExists when the name is taken.
  virtual void CreateFolder(TextView path) = 0;

  // The UTF-8 name under which this file system knows `path`, for a module that is handed a path; that of the
  // disk is NativePath's.
  virtual std::string NativeName(TextView path);
};

FileSystem& GetFileSystem();

// Borrows `file_system` until the next call; null restores the real one. Answers the previous replacement.
FileSystem* SetFileSystem(FileSystem* file_system);

// The system's own words for an errno value, such as "Permission denied".
CString SystemErrorText(int error);
// The cause that a refusal with that errno value is thrown with.
FileError FileErrorOf(int error);

Bytes ReadWholeFile(TextView path);
void WriteWholeFile(TextView path, ByteView contents);

}  // namespace dictdriver::platform
