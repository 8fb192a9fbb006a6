// From the names in the host's records to the fields of the dictionary.
#pragma once

#include "dictdriver/catalogue.h"
#include "platform/text.h"

namespace dictdriver {
class DictionaryField;
class DictionaryTable;
class DictionaryView;
}  // namespace dictdriver

namespace dictdriver::driver {

// What a null or short record does not say is empty.
struct HostFieldName {
  explicit HostFieldName(const DbFieldInfo* info);

  CString table;
  CString field;
};

// Hosts tell repeated columns apart with "(1)" to "(9)", so an unknown name is tried again without that
// ending. Null when there is no such field.
DictionaryField* FindHostField(DictionaryTable& table, TextView name);

// Fails with DB_FAILED when the view has no such field, or its table cannot be opened, and says so in the
// language of the host's user.
DictionaryField& ResolveHostField(const DictionaryView& view, const DbFieldInfo* info, TextView language);

}  // namespace dictdriver::driver
