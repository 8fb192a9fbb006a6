#include "dictionary/storage/table_set.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "dictionary/storage/table_files.h"

namespace dictdriver {
namespace {

using enum TableId;

constexpr TableId kViewPart[] = {kViews,      kViewTables,  kViewQueries, kViewGraphics, kViewLinks,
                                 kTables,     kQueries,     kGraphics,    kLinks,        kTableFields,
                                 kLinkFields, kLinkIndexes, kSecurity,    kFields,       kBrowseData};

constexpr TableId kPhysicalPart[] = {
    kPhysicalTables, kServers, kPhysicalTableFields, kPhysicalTableParams, kPhysicalTableIndexes,
    kIndexFields,    kIndexes, kFieldDescriptions,   kParameters,          kFormulas};

constexpr TableId kFieldTables[] = {kTableFields,          kLinkFields,
                                    kLinkIndexes,          kFields,
                                    kPhysicalTableFields,  kPhysicalTableParams,
                                    kPhysicalTableIndexes, kIndexes,
                                    kIndexFields,          kFieldDescriptions,
                                    kParameters,           kSecurity,
                                    kBrowseData,           kFormulas};

bool IsOptional(TableId table) {
  return table == kQueries || table == kSecurity || table == kBrowseData || IsParameterTable(table);
}

}  // namespace

DictionaryTableSet::DictionaryTableSet() {
  for (const TableSchema& schema : AllTableSchemas()) tables_.emplace_back(schema);
  for (const TableId table : kFieldTables) GetTable(table).KeepFilesLoaded();
}

void DictionaryTableSet::SetTablesWithoutFiles(bool without_files) {
  without_files_ = without_files;
  for (XBaseTable& table : tables_) table.SetHasFiles(!without_files && !IsParameterTable(table.Schema().id));
}

bool DictionaryTableSet::SetUpDictionaryTable(TableId id, TextView base_name, TableFile file) {
  XBaseTable& table = GetTable(id);
  table.SetPath(TableFile::kData, MakeTableFileName(base_name, id, TableFileKind::kData));
  if (file == TableFile::kWorking && !(MakeWorkingName(id, base_name) && table.Create(table.GetPath(file)))) {
    return false;
  }
  if (IsOptional(id) && !(table.HasFiles() && PhysDbFileExists(table.GetPath(TableFile::kData)))) return true;
  return table.Open(file);
}

bool DictionaryTableSet::MakeWorkingName(TableId table, TextView base_name) {
  working_names_.reserve(working_names_.size() + 1);  // so that the file has an owner as soon as it exists
  std::optional<CString> name = CreateTemporaryFile(base_name);
  if (!name) return false;
  working_names_.push_back({table, std::move(*name)});
  GetTable(table).SetPath(TableFile::kWorking,
                          MakeTableFileName(working_names_.back().base_name, table, TableFileKind::kData));
  return true;
}

bool DictionaryTableSet::SetUpTables(std::span<const TableId> tables, TextView base_name, TableFile file) {
  return std::all_of(tables.begin(), tables.end(),
                     [&](TableId table) { return SetUpDictionaryTable(table, base_name, file); });
}

bool DictionaryTableSet::OpenHeaderTable(TextView base_name) {
  return !without_files_ && SetUpDictionaryTable(kHeader, base_name);
}

bool DictionaryTableSet::OpenViewPartTables(TextView base_name, TableFile file) {
  return SetUpTables(kViewPart, base_name, file);
}

bool DictionaryTableSet::OpenPhysicalPartTables(TextView base_name, TableFile file) {
  return SetUpTables(kPhysicalPart, base_name, file);
}

bool DictionaryTableSet::OpenFieldTables(TableFile file) {
  std::span<const TableId> opened;
  const auto undo = [&] {
    for (const TableId table : opened) GetTable(table).Close(file);
  };
  try {
    for (const TableId table : kFieldTables) {
      if (!GetTable(table).Open(file)) break;
      opened = {kFieldTables, opened.size() + 1};
    }
  } catch (...) {
    undo();
    throw;
  }
  if (opened.size() == std::size(kFieldTables)) return true;
  undo();
  return false;
}

void DictionaryTableSet::CloseFieldTables(TableFile file) noexcept {
  for (const TableId table : kFieldTables) GetTable(table).Close(file);
}

void DictionaryTableSet::CloseTables(TableFile file) noexcept {
  for (XBaseTable& table : tables_) table.Close(file);
}

void DictionaryTableSet::DeleteWorkingFiles() noexcept {
  for (const WorkingName& name : working_names_) {
    GetTable(name.table).SetPath(TableFile::kWorking, {});
    DeleteFilesOfTable(name.base_name, name.table);
    DeleteTemporaryFile(name.base_name);
  }
  working_names_.clear();
}

}  // namespace dictdriver
