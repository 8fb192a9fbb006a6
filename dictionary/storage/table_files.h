#pragma once

#include <cstdint>
#include <optional>

#include "dictionary/storage/table_schemas.h"
#include "platform/text.h"

namespace dictdriver {

enum class TableFileKind : uint8_t { kData, kIndex, kMemo };

// Whether a file or a directory of that name exists.
bool PhysDbFileExists(TextView path);

// `path` up to the last "." of its last component.
TextView RemoveExtension(TextView path);

// The base name "{guid}.tmp" gives "{guid}plc.dbf", "{guid}plc.mdx", "{guid}pfm.dbt" and so on.
CString MakeTableFileName(TextView base_name, TableId table, TableFileKind kind);

// The index or memo file that belongs to the table at `data_path`.
CString MakeCompanionFileName(TextView data_path, TableFileKind kind);

// Creates an empty file beside `near_path`, or among the temporary files when that is empty, and answers its
// path.
std::optional<CString> CreateTemporaryFile(TextView near_path);

// Owns the files of one dictionary's tables, and the empty temporary file that reserves their names.
class TableFiles {
 public:
  TableFiles() = default;
  TableFiles(const TableFiles&) = delete;
  TableFiles& operator=(const TableFiles&) = delete;
  ~TableFiles();

  // Does nothing when there is one already.
  bool MakeTempBaseName();
  const CString& GetTempBaseName() const { return base_name_; }

  // Whether everything that a load needs is there: less when the tables run without files.
  bool AllTableFilesExist(bool tables_without_files) const;
  void DeleteTableFiles();

 private:
  CString base_name_;
};

}  // namespace dictdriver
