// Changing where the physical tables of a dictionary lie, many at a time.
#include <algorithm>

#include "physdb/schema/table_kinds.h"
#include "physdb/schema/table_list.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

// Without a directory there is no restriction, and any path passes. This is how the optional
// `old_directory` of the callers comes to mean "every table".
bool LiesIn(const FilePath& path, std::optional<TextView> directory) {
  return !directory || CompareText(path.GetDirectory(), *directory) == 0;
}

// Null has two causes: the table is not a server table, or it is one without a logon.
const ServerLogonInfo* LogonOf(const PhysDbTable& table) {
  const PhysDbServerTable* server_table = AsServerTable(&table);
  return server_table ? server_table->GetLogon() : nullptr;
}

bool SharesLocation(const PhysDbTable& a, const PhysDbTable& b) {
  // Needed for a server table without a logon, which the last test would not match even with
  // itself.
  if (&a == &b) return true;
  if (a.IsFileTable()) return b.IsFileTable() && LiesIn(b.GetFilePath(), a.GetFilePath().GetDirectory());
  return LogonOf(a) && LogonOf(b) && LogonOf(a)->Matches(*LogonOf(b));
}

}  // namespace

size_t PhysDbTableList::CountTablesSharingLocation(const PhysDbTable& table) const {
  return std::count_if(begin(), end(), [&](const auto& other) { return SharesLocation(table, *other); });
}

void PhysDbTableList::SetDirectoryOfFileTables(TextView directory, std::optional<TextView> old_directory) {
  // The arguments may be views of the very paths that change.
  const CString to(directory);
  const std::optional<CString> from(old_directory);
  for (const auto& table : tables_) {
    if (table->HasLocationFile() && LiesIn(table->GetFilePath(), from)) table->SetDirectory(to);
  }
}

void PhysDbTableList::SetDirectoryOfDictionaryTables(TextView directory,
                                                     std::optional<TextView> old_directory) {
  // Views into a table's path would change with the first table moved, and later ones would be
  // compared with the wrong directory.
  const CString to(directory);
  const std::optional<CString> from(old_directory);
  for (const auto& table : tables_) {
    auto* located = dynamic_cast<PhysDbDictLocTable*>(table.get());
    // Here the location path is compared, not the file path that SetDirectoryOfFileTables goes by.
    if (located && LiesIn(located->GetLocationPath(), from)) located->SetLocationDirectory(to);
  }
}

void PhysDbTableList::MoveDirectoryTables(const FilePath& new_location, const FilePath& old_location) {
  // A copy, because `old_location` may be the path of a table in this list. Once that table had
  // moved, the others at the old place would no longer match.
  const FilePath from(old_location.GetFileName(), {}, old_location.GetDirectory());
  for (const auto& table : tables_) {
    auto* located = dynamic_cast<PhysDbDirLocTable*>(table.get());
    // Both directory and file name must match, as several locations can lie in one directory.
    if (!located || !LiesIn(located->GetLocationPath(), from.GetDirectory()) ||
        CompareText(located->GetLocationPath().GetFileName(), from.GetFileName()) != 0) {
      continue;
    }
    located->SetLocationDirectory(new_location.GetDirectory());
    located->SetLocationFileName(new_location.GetFileName());
  }
}

void PhysDbTableList::UpdateServerTables(const ServerLogonTexts& texts,
                                         const std::optional<ServerLogonInfo>& filter) {
  for (const auto& table : tables_) {
    auto* server_table = dynamic_cast<PhysDbServerTable*>(table.get());
    const ServerLogonInfo* logon = LogonOf(*table);
    // With a filter, a server table without a logon is passed over; without one it is updated too.
    if (server_table && (!filter || (logon && filter->Matches(*logon))))
      server_table->UpdateFromServerRecord(texts);
  }
}

void PhysDbTableList::MakeTablePathsRelative() {
  const CString base = GetDictionaryDirectory();
  for (const auto& table : tables_) {
    if (table->HasLocationFile()) table->MakePathsRelative(base);
  }
}

}  // namespace dictdriver
