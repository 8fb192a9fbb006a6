/*
 * Reads and writes text and integer options in a settings file named after the driver. Reads fall
 * back to a machine-wide key and then to the caller's default, while writes go to the driver's own
 * file.
 */
#include "tolib/profile.h"

#include "platform/folders.h"
#include "platform/path.h"
#include "platform/settings.h"
#include "tolib/app.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

constexpr size_t kMaxProfileTextLength = 4095;

}  // namespace

CString GetAppProfileName() {
  return platform::WithExtension(platform::FileNameOf(platform::DriverPath()), u".INI");
}

std::optional<CString> GetMachineOptionsKey(TextView section) {
  const CString application = CSApp::Instance().GetRegistryKey();
  // Without an application key there is no machine-wide place to look.
  if (application.empty()) return std::nullopt;
  return u"SOFTWARE\\" + application + u'\\' + platform::WithExtension(GetAppProfileName(), {}) + u'\\' +
         CString(section);
}

CString GetAppProfileString(TextView section, TextView entry, TextView default_text) {
  platform::Settings& settings = platform::GetSettings();
  std::optional<CString> text = settings.Read(GetAppProfileName(), section, entry);
  // The driver's own entry wins. An entry that is present but empty still counts, so it hides the
  // machine's value.
  if (const std::optional<CString> key = GetMachineOptionsKey(section); key && !text) {
    text = settings.Read(platform::kSettingsFile, *key, entry);
  }
  // The length limit applies to the default as well.
  return CString((text ? TextView(*text) : default_text).substr(0, kMaxProfileTextLength));
}

int32_t GetAppProfileInt(TextView section, TextView entry, int32_t default_value) {
  const CString text = GetAppProfileString(section, entry);
  // Integers treat empty text as missing, so a blank entry gives the default.
  return text.empty() ? default_value : ParseIntText(text);
}

bool WriteAppProfileString(TextView section, TextView entry, TextView text) {
  return platform::GetSettings().Write(GetAppProfileName(), section, entry, text);
}

bool WriteAppProfileInt(TextView section, TextView entry, int32_t value) {
  return WriteAppProfileString(section, entry, IntegerText(value));
}

}  // namespace dictdriver
