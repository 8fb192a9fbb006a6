#include "platform/setting_notices.h"

#include <map>
#include <mutex>

#include "platform/folders.h"
#include "platform/message_sink.h"
#include "platform/path.h"
#include "platform/process_wide.h"
#include "platform/settings.h"

namespace dictdriver::platform {
namespace {

constexpr TextView kCaption = u"Settings";

struct Notices {
  std::mutex mutex;
  std::map<CString, CString> standing;
  std::map<CString, CString> shown;  // the last sentence shown for each setting, so that none is repeated
};

}  // namespace

void NoteIneffectiveSetting(TextView setting, TextView sentence) {
  auto& notices = ProcessWide<Notices>();
  {
    const std::lock_guard lock(notices.mutex);
    notices.standing.insert_or_assign(CString(setting), CString(sentence));
    CString& shown = notices.shown[CString(setting)];
    if (shown == sentence) return;
    shown = sentence;
  }
  GetMessageSink().Show(MessageSeverity::kWarning, kCaption, sentence);
}

void ClearIneffectiveSetting(TextView setting) {
  auto& notices = ProcessWide<Notices>();
  const std::lock_guard lock(notices.mutex);
  notices.standing.erase(CString(setting));
}

std::optional<CString> IneffectiveSetting(TextView setting) {
  auto& notices = ProcessWide<Notices>();
  const std::lock_guard lock(notices.mutex);
  const auto found = notices.standing.find(CString(setting));
  return found == notices.standing.end() ? std::nullopt : std::optional(found->second);
}

CString SettingPlace(TextView section, TextView key, TextView value) {
  return CString(key) + u" = " + CString(value) + u" in [" + CString(section) + u"] of " +
         JoinPath(SettingsFolder(), kSettingsFile);
}

}  // namespace dictdriver::platform
