#pragma once

#include <cstdint>

#include "physdb/schema/owned_list.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

class DictionaryField;

// The name, the description or both, as the option DisplayDBFieldBy asks. Without a description: the name.
CString GetDisplayNameString(TextView name, TextView description);

// Something with a name and fields, as a client that lists a dictionary sees it.
class DictionaryNamedObject : public CSObjectWithID {
 public:
  virtual bool IsDictionaryTable() const { return false; }

  virtual const CString& GetName() const = 0;
  virtual TextView GetHelpText() const { return {}; }
  virtual CString GetDescription() const { return {}; }
  CString GetDisplayName() const { return GetDisplayNameString(GetName(), GetDescription()); }

  // One Close is due for each Open that succeeds; see ScopedOpen.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Loads the fields if need be. Null when they cannot be loaded.
  virtual const OwnedList<DictionaryField>* GetFieldList() = 0;

 protected:
  explicit DictionaryNamedObject(uint32_t id) : CSObjectWithID(id) {}
};

}  // namespace dictdriver
