#include "dictionary/storage/security_table.h"

#include "dictionary/storage/table_files.h"
#include "tolib/file.h"

namespace dictdriver {
namespace {

bool ReplaceWithEmptyTable(TextView base_name, DictionaryTableSet& tables) {
  XBaseTable& table = tables.GetTable(TableId::kSecurity);
  if (!tables.SetUpDictionaryTable(TableId::kSecurity, base_name, TableFile::kWorking) ||
      !table.Close(TableFile::kWorking)) {
    return false;
  }
  for (const TableFileKind kind : kTableFileKinds) {
    const CString made = MakeCompanionFileName(table.GetPath(TableFile::kWorking), kind);
    if (Failed(RenameFileSafe(made, MakeTableFileName(base_name, TableId::kSecurity, kind)))) return false;
  }
  return true;
}

}  // namespace

bool MakeEmptySecurityTable(TextView base_name, DictionaryTableSet& tables) {
  const bool replaced = ReplaceWithEmptyTable(base_name, tables);
  tables.DeleteWorkingFiles();
  return replaced;
}

bool RestoreSecurityTable(TextView base_name, DictionaryTableSet& tables) {
  XBaseTable& table = tables.GetTable(TableId::kSecurity);
  if (tables.SetUpDictionaryTable(TableId::kSecurity, base_name)) return table.Close();
  // Any other failure, such as a lack of memory, says nothing about the entries.
  return table.LastOpen() == OpenOutcome::kNoTable && MakeEmptySecurityTable(base_name, tables);
}

}  // namespace dictdriver
