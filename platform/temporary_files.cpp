#include "platform/temporary_files.h"

#include <ftw.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cstdio>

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

class PrivateFolder {
 public:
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
    owner_ = 0;
  }

 private:
  // A forked child inherits this object, but not the folder.
  bool IsOurs() const { return owner_ == getpid(); }

  void Create() {
    CString parent = EnvironmentVariable("TMPDIR").value_or(CString());
    if (parent.empty()) parent = u"/tmp";
    CString path = JoinPath(FullPath(parent), u"dictdriver-" + RandomDigits(12) + u'/');
    std::string native = NativePath(path);
    GetFileSystem().CreateFolder(path);
    path_ = std::move(path);
    native_ = std::move(native);
    owner_ = getpid();
  }

  std::mutex mutex_;
  pid_t owner_ = 0;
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
