#include "dictionary/storage/table_files.h"

#include <algorithm>
#include <exception>
#include <new>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/unicode.h"
#include "tolib/file.h"
#include "tolib/path_text.h"

namespace dictdriver {
namespace {

TextView ExtensionOf(TableFileKind kind) {
  switch (kind) {
    case TableFileKind::kData: return u".dbf";
    case TableFileKind::kIndex: return u".mdx";
    case TableFileKind::kMemo: return u".dbt";
  }
  return {};
}

// `stem` is a base name without its extension.
CString TableFileNameAt(TextView stem, TableId table, TableFileKind kind) {
  return CString(stem).append(GetTableSchema(table).name).append(ExtensionOf(kind));
}

// Most tables of a dictionary never get an index or memo file, and a removal that fails costs an exception.
void DeleteFileIfPresent(TextView path) noexcept {
  bool present = true;
  try {
    present = platform::GetFileSystem().Status(path).has_value();
  } catch (const std::exception&) {
    // The removal finds out.
  }
  if (present) DeleteTemporaryFile(path);
}

void DeleteFilesWithStem(TextView stem, TableId table) noexcept {
  for (const TableFileKind kind : kTableFileKinds) {
    if (kind == TableFileKind::kMemo && !GetTableSchema(table).HasMemo()) continue;
    try {
      DeleteFileIfPresent(TableFileNameAt(stem, table, kind));
    } catch (const std::bad_alloc&) {
      // Left for the removal of the folder.
    }
  }
}

// Each file that a dictionary can have, by what its name has after the stem, in lower case.
const std::unordered_map<CString, TableFileId>& TableFilesBySuffix() {
  static const std::unordered_map<CString, TableFileId> by_suffix = [] {
    std::unordered_map<CString, TableFileId> files;
    for (const TableFileId& file : AllTableFiles()) {
      files.emplace(platform::ToLower(TableFileNameAt({}, file.table, file.kind)), file);
    }
    return files;
  }();
  return by_suffix;
}

// The table files with the stem of `base_name` that are there, from one listing of their folder rather than a
// look for each file that a dictionary can have: most of them it never makes. Nothing when the listing lacks
// `base_name` itself, which stays as long as its table files do, since the folder could not be read then.
std::optional<std::vector<TableFileId>> ListTableFiles(TextView base_name) {
  const CString own_name = platform::ToLower(platform::FileNameOf(base_name));
  const CString stem = platform::ToLower(platform::FileNameOf(RemoveExtension(base_name)));
  bool own_name_seen = false;
  std::vector<TableFileId> files;
  CString folded;
  for (const CString& name : platform::GetFileSystem().List(platform::FolderOf(base_name))) {
    folded.resize(name.size());
    std::transform(name.begin(), name.end(), folded.begin(),
                   [](char16_t unit) { return platform::ToLower(unit); });
    own_name_seen = own_name_seen || folded == own_name;
    if (!folded.starts_with(stem)) continue;
    folded.erase(0, stem.size());
    const auto found = TableFilesBySuffix().find(folded);
    if (found != TableFilesBySuffix().end() && std::ranges::find(files, found->second) == files.end()) {
      files.push_back(found->second);
    }
  }
  if (!own_name_seen) return std::nullopt;
  return files;
}

bool IsNeeded(const TableFileId& file, bool tables_without_files) {
  const bool is_data = file.kind == TableFileKind::kData;
  if (is_data && IsParameterTable(file.table)) return false;
  return !tables_without_files || IsKeptWithoutFiles(file);
}

}  // namespace

bool IsKeptWithoutFiles(const TableFileId& file) {
  return file.kind == TableFileKind::kData && file.table != TableId::kSecurity &&
         file.table != TableId::kBrowseData;
}

std::vector<TableFileId> AllTableFiles() {
  std::vector<TableFileId> files;
  for (const TableSchema& table : AllTableSchemas()) files.push_back({table.id, TableFileKind::kData});
  for (const TableSchema& table : AllTableSchemas()) {
    files.push_back({table.id, TableFileKind::kIndex});
    if (table.HasMemo()) files.push_back({table.id, TableFileKind::kMemo});
  }
  return files;
}

bool PhysDbFileExists(TextView path) { return FileExists(path); }

TextView RemoveExtension(TextView path) {
  return path.substr(0, path.size() - SplitPath(path).extension.size());
}

CString MakeTableFileName(TextView base_name, TableId table, TableFileKind kind) {
  return TableFileNameAt(RemoveExtension(base_name), table, kind);
}

CString MakeCompanionFileName(TextView data_path, TableFileKind kind) {
  return platform::WithExtension(data_path, ExtensionOf(kind));
}

void DeleteTemporaryFile(TextView path) noexcept {
  try {
    platform::GetFileSystem().Remove(path);
  } catch (const std::exception&) {
    // Unlike DeleteFileSafe, this leaves the error chain to the failure that is being cleaned up after.
  }
}

void DeleteFilesOfTable(TextView base_name, TableId table) noexcept {
  DeleteFilesWithStem(RemoveExtension(base_name), table);
}

std::optional<CString> CreateTemporaryFile(TextView near_path) {
  CSFile file;
  if (Failed(file.OpenTemp(near_path, OpenFlags::kWrite, u""))) return std::nullopt;
  try {
    return file.GetPath();
  } catch (const std::bad_alloc&) {
    DeleteTemporaryFile(file.GetPath());
    throw;
  }
}

TableFiles::~TableFiles() {
  if (base_name_.empty()) return;
  DeleteTableFiles();
  DeleteTemporaryFile(base_name_);
}

bool TableFiles::MakeTempBaseName() {
  if (base_name_.empty()) base_name_ = CreateTemporaryFile({}).value_or(CString());
  return !base_name_.empty();
}

bool TableFiles::AllTableFilesExist(bool tables_without_files) const {
  const std::vector<TableFileId> files = AllTableFiles();
  const std::optional<std::vector<TableFileId>> present = ListTableFiles(base_name_);
  return std::all_of(files.begin(), files.end(), [&](const TableFileId& file) {
    if (!IsNeeded(file, tables_without_files)) return true;
    if (present) return std::ranges::find(*present, file) != present->end();
    return PhysDbFileExists(MakeTableFileName(base_name_, file.table, file.kind));
  });
}

void TableFiles::DeleteTableFiles() noexcept {
  if (base_name_.empty()) return;
  const TextView stem = RemoveExtension(base_name_);
  std::optional<std::vector<TableFileId>> present;
  try {
    present = ListTableFiles(base_name_);
  } catch (const std::bad_alloc&) {
    // Each file is looked for instead.
  }
  if (!present) {
    for (const TableSchema& table : AllTableSchemas()) DeleteFilesWithStem(stem, table.id);
    return;
  }
  for (const TableFileId& file : *present) {
    try {
      DeleteTemporaryFile(TableFileNameAt(stem, file.table, file.kind));
    } catch (const std::bad_alloc&) {
      // Left for the removal of the folder.
    }
  }
}

}  // namespace dictdriver
