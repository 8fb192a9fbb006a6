#pragma once

#include "dictionary/storage/table_files.h"
#include "dictionary/storage/table_set.h"
#include "platform/text.h"

namespace dictdriver {

// What a dictionary keeps on disk while it is open: the table files out of its container, and the objects
// that read them. No file outlives it.
//
//   storage.GetTables().SetTablesWithoutFiles(false);
//   if (storage.Unpack(path) && storage.GetTables().OpenHeaderTable(storage.GetTempBaseName())) ...
class DictionaryStorage {
 public:
  // Extracts the container at `path` and makes sure that the tables are all there. A container that cannot be
  // read fails silently; one that leaves a table out is reported to the user.
  bool Unpack(TextView path);

  bool HasTempBaseName() const { return !GetTempBaseName().empty(); }
  // Empty until Unpack.
  const CString& GetTempBaseName() const { return files_.GetTempBaseName(); }

  DictionaryTableSet& GetTables() { return tables_; }
  const DictionaryTableSet& GetTables() const { return tables_; }

 private:
  TableFiles files_;
  DictionaryTableSet tables_;  // closes its files before `files_` deletes them
};

}  // namespace dictdriver
