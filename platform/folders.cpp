/*
 * Works out the folders around the driver from the place of loaded code, the environment and the
 * settings. The library's own folder stands in for the driver's path until an address is passed,
 * and the driver's folder stands in for the settings folder. The driver's path and the resolved
 * settings folder are kept process-wide, each under its own mutex. SettingsFolder may take the
 * driver's mutex while it holds its own, so code that holds the driver's must not call it.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <new>

#include "platform/file_system.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/process_wide.h"
#include "platform/setting_notices.h"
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
    // An address inside this library, from which the loader can tell the library's file.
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

// Joining an empty name adds the missing separator: "/usr/lib" becomes "/usr/lib/". An empty path
// stays empty.
CString AsFolder(TextView path) { return JoinPath(path, {}); }

// Kept, so that a host's change of folder changes neither the settings nor the modules that they name.
struct ResolvedSettingsFolder {
  std::mutex mutex;
  CString named;
  CString folder;
};

// Runs under the mutex of SettingsFolder, so nothing called here may come back to that function. A
// value that names a folder clears the notice of an earlier one.
void NoteUnlessFolder(const CString& named, const CString& full_path) {
  const CString variable(kSettingsFolderVariable);
  const std::optional<FileStatus> status = GetFileSystem().Status(full_path);
  if (status && status->is_folder) return ClearIneffectiveSetting(variable);
  const CString place = IsAbsolutePath(named) ? named : named + u" (" + full_path + u')';
  const TextView what = status ? u"a file, not a folder" : u"not there";
  NoteIneffectiveSetting(variable, variable + u" names " + place + u", which is " + CString(what) +
                                       u", so every setting has its built-in default.");
}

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
  const CString named = EnvironmentVariable(ToUtf8(kSettingsFolderVariable).c_str()).value_or(CString());
  auto& resolved = ProcessWide<ResolvedSettingsFolder>();
  const std::lock_guard lock(resolved.mutex);
  if (named.empty()) {
    // Forgetting the name makes the same relative value, when it is set again later, count from
    // the folder that is current by then.
    resolved.named.clear();
    ClearIneffectiveSetting(kSettingsFolderVariable);
    return DriverFolder();
  }
  if (resolved.named != named) {
    const CString full_path = FullPath(named);
    resolved.folder = AsFolder(full_path);
    // Set after the folder, so that an exception before this line leaves the next call to resolve
    // the value again.
    resolved.named = named;
    NoteUnlessFolder(named, full_path);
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

// An unset variable gives nothing, and one set to "" gives an empty string. SettingsFolder treats
// both alike.
std::optional<CString> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional(FromUtf8(value)) : std::nullopt;
}

}  // namespace dictdriver::platform
