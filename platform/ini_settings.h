#pragma once

#include "platform/settings.h"

namespace dictdriver::platform {

// Settings in the INI format, wherever its text is kept. The first of several equal keys counts, lines that
// begin with ";" or "#" are comments, and a change leaves every other line as it was.
class IniSettings : public Settings {
 public:
  std::optional<CString> Read(TextView file, TextView section, TextView key) override;
  std::vector<CString> Sections(TextView file) override;
  bool Write(TextView file, TextView section, TextView key, TextView value) override;
  bool RemoveSection(TextView file, TextView section) override;

 private:
  // Empty for a file that does not exist; nothing for one that cannot be read.
  virtual std::optional<CString> Load(TextView file) = 0;
  virtual bool Store(TextView file, TextView text) = 0;
};

}  // namespace dictdriver::platform
