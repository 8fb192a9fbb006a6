#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dictionary/storage/table_schemas.h"
#include "platform/text.h"

namespace dictdriver {

enum class TableFileKind : uint8_t { kData, kIndex, kMemo };
inline constexpr TableFileKind kTableFileKinds[] = {TableFileKind::kData, TableFileKind::kIndex,
                                                    TableFileKind::kMemo};

struct TableFileId {
  TableId table;
  TableFileKind kind;

  friend bool operator==(const TableFileId&, const TableFileId&) = default;
};

// Every file that a dictionary can have, in the order in which a container must hold them.
std::vector<TableFileId> AllTableFiles();
// The files that concern a dictionary whose tables run without files.
bool IsKeptWithoutFiles(const TableFileId& file);

// Whether a file or a directory of that name exists.
bool PhysDbFileExists(TextView path);

// `path` up to the last "." of its last component.
TextView RemoveExtension(TextView path);

// The base name "{guid}.tmp" gives "{guid}plc.dbf", "{guid}plc.mdx", "{guid}pfm.dbt" and so on.
CString MakeTableFileName(TextView base_name, TableId table, TableFileKind kind);

// The index or memo file that belongs to the table at `data_path`.
CString MakeCompanionFileName(TextView data_path, TableFileKind kind);

// A file that is not there, or cannot be deleted, is no failure: the temporary folder goes as a whole in the
// end.
void DeleteTemporaryFile(TextView path) noexcept;
// The data, index and memo file of one table.
void DeleteFilesOfTable(TextView base_name, TableId table) noexcept;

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
  void DeleteTableFiles() noexcept;

 private:
  CString base_name_;
};

}  // namespace dictdriver
