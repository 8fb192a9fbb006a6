#include "dictionary/model/security.h"

#include <cstdint>
#include <optional>

#include "dictionary/model/process_settings.h"
#include "platform/contracts/metadata.h"
#include "platform/message_sink.h"
#include "tolib/resource_strings.h"

namespace dictdriver {
namespace {

// The first entry with this id and this type speaks for the whole document.
constexpr uint32_t kDocumentEntryID = 0;
constexpr uint16_t kDocumentEntryType = 3;

void ShowRefusal(TextView caption, TextView text) {
  if (GetProcessSettings().runtime_location_mode != DB_LOCATION_INTERACTIVE) return;
  platform::GetMessageSink().Show(platform::MessageSeverity::kWarning, caption, text);
}

}  // namespace

// The entries are read one at a time and none is kept, so entries that share one memo block cost one copy of
// its text however many they are.
bool CheckSecurity(RecordTable<SecurityRecord> entries, TextView language) {
  std::optional<SecurityRecord> entry = entries.Find(kDocumentEntryID);
  while (entry && entry->id == kDocumentEntryID && entry->type != kDocumentEntryType) entry = entries.Next();
  if (!entry) return !entries.LastReadFailed();
  if (entry->id != kDocumentEntryID || entry->formula_name.empty()) return true;

  ResourceStringManager& texts = ResourceStringManager::Instance();
  ShowRefusal(texts.LoadString(message::kDriverTypeName, language),
              texts.LoadString(message::kSecuredDocument, language));
  return false;
}

bool CheckSecurityThroughComponent(MetadataComponent& component) {
  CString security_text;
  if (Failed(component.GetSecurityText(security_text))) return false;
  if (security_text.empty()) return true;
  ShowRefusal(u"Permission Error", u"Opening Secured Panorels is not allowed.\n");
  return false;
}

}  // namespace dictdriver
