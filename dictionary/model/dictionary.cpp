/*
 * Keeps a dictionary's identity, its further views and its lifetime. Both constructors enter the
 * object in the list of open dictionaries, and the destructor takes it out once Release drops the
 * last reference. Edits made here set the modified flag, and so does loading, which uses the same
 * setters.
 */
#include "dictionary/model/dictionary.h"

#include <utility>

#include "dictionary/model/open_dictionaries.h"
#include "platform/contracts/metadata.h"
#include "tolib/messages.h"
#include "tolib/text_compare.h"

namespace dictdriver {

Dictionary::Dictionary() { RegisterOpenDictionary(*this); }

Dictionary::Dictionary(TextView name, TextView path, TextView help_text, DictionaryVersion version,
                       uint32_t last_id)
    : name_(name), help_text_(help_text), file_path_(FilePath(path)), version_(version), last_id_(last_id) {
  RegisterOpenDictionary(*this);
}

Dictionary::~Dictionary() { UnregisterOpenDictionary(*this); }

void Dictionary::Release() {
  // The count is a plain integer that starts at 0, so a reference must be added before the first
  // Release.
  if (--reference_count_ == 0) delete this;
}

DictionaryView* Dictionary::FindViewByName(TextView name) const {
  // Searches the further views only; the default view belongs to the binding.
  return views_.FindIf([&](const DictionaryView& view) { return CompareText(view.GetName(), name) == 0; });
}

DictionaryView& Dictionary::AddView(std::unique_ptr<DictionaryView> view) {
  SetModified();
  return views_.Add(std::move(view));
}

std::unique_ptr<DictionaryView> Dictionary::RemoveView(const DictionaryView* view) {
  SetModified();
  return views_.Remove(view);
}

void Dictionary::SetName(TextView name) {
  name_ = name;
  SetModified();
}

void Dictionary::SetHelpText(TextView text) {
  help_text_ = text;
  SetModified();
}

// The header's values are stored even when its version is then refused. Keeping last_id makes new
// ids follow the saved ones: after 40, NextID gives 41.
bool Dictionary::AcceptHeader(const HeaderRecord& header, TextView path) {
  SetName(header.name);
  SetHelpText(header.help_text);
  version_ = header.version;
  last_id_ = header.last_id;
  if (IsSupportedVersion(version_)) return true;
  ReportError(CSErrorCode::kDictionaryTooNew, {path});
  return Refuse(DictionaryRefusal::kNewerFormat);
}

bool Dictionary::Refuse(DictionaryRefusal refusal) {
  refusal_ = refusal;
  return false;
}

}  // namespace dictdriver
