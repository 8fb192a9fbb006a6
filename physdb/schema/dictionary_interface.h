#pragma once

#include <cstddef>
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
  // Pays for what a load from the dictionary's file makes. False, with nothing taken, when the file's
  // allowance has run out: the file then counts as damaged.
  virtual bool ChargeModel(size_t bytes) = 0;

 protected:
  ~PhysDbDictionary() = default;
};

}  // namespace dictdriver
