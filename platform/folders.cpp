#include "platform/folders.h"

#include <cstdlib>
#include <new>

#include "platform/file_system.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/process_wide.h"
#include "platform/settings.h"

namespace dictdriver::platform {
namespace {

struct DriverLocation {
  std::mutex mutex;
  CString path;
};

// Found while the library loads: the loader may know it by a relative path, and the host may change folder.
const CString& LibraryFolder() {
  struct Folder {
    static const void* Anchor() { return reinterpret_cast<const void*>(&Anchor); }
    CString path{FolderOf(ModulePathOf(Anchor()))};
  };
  return ProcessWide<Folder>().path;
}

// An exception that left this would end the process that is loading the library.
[[gnu::constructor]] void FindLibraryFolderAtLoad() {
  try {
    LibraryFolder();
  } catch (const std::bad_alloc&) {
    // The first use tries again.
  }
}

CString AsFolder(TextView path) { return JoinPath(path, {}); }

}  // namespace

CString DriverPath() {
  auto& driver = ProcessWide<DriverLocation>();
  const std::lock_guard lock(driver.mutex);
  return driver.path.empty() ? LibraryFolder() + u"dictdriver.so" : driver.path;
}

void SetDriverPathFrom(const void* address) {
  CString path = ModulePathOf(address);
  auto& driver = ProcessWide<DriverLocation>();
  const std::lock_guard lock(driver.mutex);
  driver.path = std::move(path);
}

CString DriverFolder() { return CString(FolderOf(DriverPath())); }

CString SettingsFolder() {
  const std::optional<CString> folder = EnvironmentVariable("DICTDRIVER_SETTINGS");
  return folder && !folder->empty() ? AsFolder(FullPath(*folder)) : DriverFolder();
}

CString SharedFolder() { return AsFolder(ReadSetting(kSystemSection, u"SharedFolder", u"/usr/local/lib")); }
CString SystemFolder() { return AsFolder(ReadSetting(kSystemSection, u"SystemFolder", u"/usr/lib")); }

CString DocumentsFolder() {
  const CString home = EnvironmentVariable("HOME").value_or(u"/");
  const CString documents = JoinPath(home, u"Documents");
  const std::optional<FileStatus> status = GetFileSystem().Status(documents);
  return AsFolder(status && status->is_folder ? documents : home);
}

std::optional<CString> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional(FromUtf8(value)) : std::nullopt;
}

}  // namespace dictdriver::platform
