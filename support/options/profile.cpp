#include "tolib/profile.h"

#include "platform/folders.h"
#include "platform/path.h"
#include "platform/settings.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

constexpr size_t kMaxProfileTextLength = 4095;

}  // namespace

CString GetAppProfileName() {
  return platform::WithExtension(platform::FileNameOf(platform::DriverPath()), u".INI");
}

CString GetAppProfileString(TextView section, TextView entry, TextView default_text) {
  const std::optional<CString> text = platform::GetSettings().Read(GetAppProfileName(), section, entry);
  return CString((text ? TextView(*text) : default_text).substr(0, kMaxProfileTextLength));
}

int32_t GetAppProfileInt(TextView section, TextView entry, int32_t default_value) {
  const CString text = GetAppProfileString(section, entry);
  return text.empty() ? default_value : ParseIntText(text);
}

bool WriteAppProfileString(TextView section, TextView entry, TextView text) {
  return platform::GetSettings().Write(GetAppProfileName(), section, entry, text);
}

bool WriteAppProfileInt(TextView section, TextView entry, int32_t value) {
  return WriteAppProfileString(section, entry, IntegerText(value));
}

}  // namespace dictdriver
