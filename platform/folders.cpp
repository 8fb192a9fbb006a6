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

// Kept, so that a host's change of folder changes neither the settings nor the modules that they name.
struct ResolvedSettingsFolder {
  std::mutex mutex;
  CString named;
  CString folder;
};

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
  const std::optional<CString> named = EnvironmentVariable(ToUtf8(kSettingsFolderVariable).c_str());
  if (!named || named->empty()) return DriverFolder();
  auto& resolved = ProcessWide<ResolvedSettingsFolder>();
  const std::lock_guard lock(resolved.mutex);
  if (resolved.named != *named) {
    resolved.folder = AsFolder(FullPath(*named));
    resolved.named = *named;
  }
  return resolved.folder;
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
