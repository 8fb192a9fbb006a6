// Settings are INI files, in UTF-8, in SettingsFolder(). None has to exist.
// Files, sections and keys are matched ignoring the case of A to Z.
#pragma once

#include <optional>
#include <vector>

#include "platform/text.h"

namespace dictdriver::platform {

// Holds the machine's settings: module names, folders, the code page, and each registry key as a section.
constexpr TextView kSettingsFile = u"settings.ini";
constexpr TextView kSystemSection = u"System";

class Settings {
 public:
  virtual ~Settings() = default;

  virtual std::optional<CString> Read(TextView file, TextView section, TextView key) = 0;
  virtual std::vector<CString> Sections(TextView file) = 0;

  // False when the change could not be stored, or a text holds what an INI file cannot.
  virtual bool Write(TextView file, TextView section, TextView key, TextView value) = 0;
  virtual bool RemoveSection(TextView file, TextView section) = 0;
};

Settings& GetSettings();

// Borrows `settings` until the next call; null restores the files. Answers the previous replacement.
Settings* SetSettings(Settings* settings);

// A value of kSettingsFile.
CString ReadSetting(TextView section, TextView key, TextView default_value = {});

}  // namespace dictdriver::platform
