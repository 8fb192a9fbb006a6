/*
 * Gives the tables of a database one numbering and one description, whether they come from a view
 * or from definitions. Describing collects name, driver and full path from whichever source is
 * there, then derives the relative path in the same way for both. Changing a path checks the
 * position against such a description, then goes back to the source for the table itself. The
 * order of the source must therefore be the same in both steps.
 */
#include "physdb/connection/physical_tables.h"

#include <algorithm>

#include "dictionary/model/view.h"
#include "physdb/connection/database.h"
#include "platform/path.h"
#include "tolib/error_chain.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

FilePath Locate(const PhysDbDatabase& database, TextView path, bool on_server) {
  if (on_server) return FilePath::KeepWhole(path);
  if (platform::IsAbsolutePath(path)) return FilePath(path);
  // The name and folder are split first and then resolved against the report's directory. If that
  // fails, the path is used as it was given.
  const FilePath relative(platform::FileNameOf(path), platform::FolderOf(path), {});
  return FilePath(relative.ResolveAgainst(database.GetReportLocation().directory).value_or(CString(path)));
}

}  // namespace

std::vector<PhysicalTableSummary> DescribePhysicalTables(const PhysDbDatabase& database) {
  std::vector<PhysicalTableSummary> tables;
  if (database.HasView()) {
    for (const PhysDbTable* table : database.GetView()->CollectPhysicalTables()) {
      tables.push_back(
          {table->GetName(), table->GetDriverModuleName(), table->IsServerTable(), table->MakeFullPath()});
    }
  } else {
    for (const PhysDbTableDef& table : database.GetInfo().GetDefinitions().GetTables()) {
      // A path that cannot be made leaves the table in the list with an empty one, because leaving
      // it out would shift the positions after it.
      const CSResult<CString> path = GetTableFullPath(table, database.GetReportLocation().directory);
      tables.push_back(
          {table.alias, table.driver_module, table.server.has_value(), path ? *path : CString()});
    }
  }
  for (PhysicalTableSummary& table : tables) {
    table.relative_path = table.is_server_table ? table.path : database.RelativeToReport(table.path);
  }
  return tables;
}

bool IsPhysicalTableDefined(const PhysDbDatabase& database, TextView name) {
  // Builds the full description on each call, and compares names without regard to case.
  return std::ranges::any_of(DescribePhysicalTables(database), [&](const PhysicalTableSummary& table) {
    return CompareTextNoCase(table.name, name) == 0;
  });
}

CSErrorCode SetPhysicalTablePath(PhysDbDatabase& database, size_t position, TextView path) {
  const std::vector<PhysicalTableSummary> tables = DescribePhysicalTables(database);
  if (position >= tables.size()) return SetError(CSErrorCode::kGeneralFailure);
  const FilePath location = Locate(database, path, tables[position].is_server_table);
  if (database.HasView()) {
    database.GetView()->CollectPhysicalTables()[position]->SetPath(location.GetFileName(),
                                                                   location.GetDirectory());
  } else {
    PhysDbTableDef& table = database.GetInfo().GetDefinitions().GetTable(position);
    // The alias stays as it is, so the table keeps the name under which it is described.
    table.name = location.GetFileName();
    table.location = location.GetDirectory();
  }
  return CSErrorCode::kOk;
}

}  // namespace dictdriver
