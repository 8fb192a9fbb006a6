/*
 * Fills and edits the name, help text and location of a file listed by a view. The constructors
 * get their id through the view's dictionary, and the setters here mark that view as modified.
 * Loading from a record writes the members directly and so leaves the mark alone.
 */
#include "dictionary/model/document.h"

#include "dictionary/model/dictionary.h"

namespace dictdriver {

DictionaryDocument::DictionaryDocument(DictionaryView& owner, uint32_t id)
    : CSObjectWithID(owner.GetDictionary().IDOrNext(id)), owner_(owner) {}

DictionaryDocument::DictionaryDocument(DictionaryView& owner, uint32_t id, std::optional<TextView> name,
                                       TextView help_text, TextView path)
    : DictionaryDocument(owner, id) {
  location_ = FilePath(path);
  // The location must be set first, as it supplies the missing name. A name that is given but
  // empty is kept.
  name_ = name ? CString(*name) : location_.GetBaseName();
  help_text_ = help_text;
}

DictionaryDocument::DictionaryDocument(DictionaryView& owner, uint32_t id, const DictionaryDocument& other)
    : DictionaryDocument(owner, id) {
  location_ = other.location_;
  name_ = other.name_;
  help_text_ = other.help_text_;
}

void DictionaryDocument::SetName(TextView name) {
  name_ = name;
  SetModified();
}

void DictionaryDocument::SetHelpText(TextView text) {
  help_text_ = text;
  SetModified();
}

void DictionaryDocument::SetModified() { owner_.SetModified(); }

void DictionaryDocument::LoadFromRecord(const DocumentRecord& record) {
  SetID(record.id);
  name_ = record.name;
  help_text_ = record.help_text;
  location_ = FilePath(record.file_name, record.relative_directory, record.directory);
}

}  // namespace dictdriver
