#pragma once

#include <cstdint>

#include "dictionary/storage/dictionary_version.h"
#include "dictionary/storage/file_path.h"
#include "dictionary/storage/table_set.h"

namespace dictdriver {

// All that the physical tables know of the dictionary that owns them.
class PhysDbDictionary {
 public:
  // Raises the dictionary's id counter and answers it.
  virtual uint32_t NextID() = 0;
  virtual DictionaryVersion GetVersion() const = 0;
  // Null until the dictionary has been opened.
  virtual const FilePath* GetFilePath() const = 0;
  virtual void SetModified() = 0;
  // True when the model comes from the metadata component rather than from the dictionary's own tables.
  virtual bool HasMetadataComponent() const = 0;
  virtual DictionaryTableSet& GetTables() = 0;

 protected:
  ~PhysDbDictionary() = default;
};

}  // namespace dictdriver
