#include "platform/settings.h"

#include <cstdio>

#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/path.h"
#include "platform/process_wide.h"
#include "platform/setting_notices.h"

namespace dictdriver::platform {
namespace {

class SettingsFiles : public IniSettings {
  static CString PathOf(TextView file) { return SettingsFolder().append(FileNameOf(file)); }

  // A file that is there and cannot be read is said to be so, as long as it stays that way.
  std::optional<CString> Load(TextView file) override {
    const CString path = PathOf(file);
    const TextView name = FileNameOf(file);
    if (!GetFileSystem().Status(path)) {
      ClearIneffectiveSetting(name);
      return CString();
    }
    try {
      CString text = FromUtf8(AsChars(ReadWholeFile(path)));
      ClearIneffectiveSetting(name);
      return text;
    } catch (const CFileException&) {
      NoteIneffectiveSetting(name,
                             path + u" cannot be read, so every setting in it has its built-in default.");
      return std::nullopt;
    }
  }

  // Through a second file, so that a full disk does not cost the settings that were there.
  bool Store(TextView file, TextView text) override {
    const CString path = PathOf(file);
    const CString draft = path + u".new";
    try {
      WriteWholeFile(draft, AsBytes(ToUtf8(text)));
      GetFileSystem().Rename(draft, path);
      return true;
    } catch (const CFileException&) {
      std::remove(NativePath(draft).c_str());
      return false;
    }
  }
};

constinit Replaceable<Settings, SettingsFiles> current_settings;

}  // namespace

Settings& GetSettings() { return current_settings.Get(); }
Settings* SetSettings(Settings* settings) { return current_settings.Replace(settings); }

CString ReadSetting(TextView section, TextView key, TextView default_value) {
  return GetSettings().Read(kSettingsFile, section, key).value_or(CString(default_value));
}

}  // namespace dictdriver::platform
