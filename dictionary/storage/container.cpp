#include "dictionary/storage/container.h"

#include "dictionary/storage/security_table.h"
#include "tolib/compression.h"
#include "tolib/file.h"
#include "tolib/file_record_stream.h"

namespace dictdriver {
namespace {

constexpr DictionaryStreamId kFirstDataStream = 0x4000;
constexpr DictionaryStreamId kFirstIndexStream = 0x6000;
constexpr DictionaryStreamId kParametersMemoStream = 0x7000;
constexpr DictionaryStreamId kFormulasMemoStream = 0x7001;
constexpr DictionaryStreamId kSecurityMemoStream = 0x7002;

bool ExtractContainerStream(CSRecordStream& container, DictionaryStreamId stream, TextView path,
                            ExpansionBudget& budget) {
  CSFile file;
  return !Failed(file.Open(path, OpenFlags::kReadWrite | OpenFlags::kCreate)) &&
         ExpandRecordsToFile(container, stream, file, budget) && !Failed(file.Close());
}

// The xBase module does without an index or memo file that is empty, but not with a part of one.
bool MakeEmpty(TextView path) { return !Failed(CSFile().Open(path, OpenFlags::kWrite | OpenFlags::kCreate)); }

// Security entries that are there but unreadable must not pass for none.
bool MayBeLost(const TableFileId& file, bool is_in_container) {
  const bool is_data = file.kind == TableFileKind::kData;
  if (file.table == TableId::kSecurity) return !is_data || !is_in_container;
  if (file.table == TableId::kBrowseData) return is_data;
  return IsParameterTable(file.table);
}

void SkipRestOfStream(CSRecordStream& container, DictionaryStreamId stream) {
  while (container.NextTagIs(stream) && !Failed(container.SkipRecord())) {
  }
}

}  // namespace

DictionaryStreamId StreamIdOf(const TableFileId& file) {
  if (file.kind == TableFileKind::kMemo) {
    if (file.table == TableId::kParameters) return kParametersMemoStream;
    return file.table == TableId::kFormulas ? kFormulasMemoStream : kSecurityMemoStream;
  }
  const DictionaryStreamId first = file.kind == TableFileKind::kData ? kFirstDataStream : kFirstIndexStream;
  return first + GetTableSchema(file.table).number;
}

bool ExtractContainer(TextView path, TextView base_name, DictionaryTableSet& tables) {
  CSFileRecordStream container;
  if (Failed(container.Open(path, OpenFlags::kRead))) return false;

  ExpansionBudget budget;  // for all the streams together
  bool has_security_data = true;
  bool security_is_incomplete = false;
  for (const TableFileId& file : AllTableFiles()) {
    if (tables.TablesWithoutFiles() && !IsKeptWithoutFiles(file)) break;
    const DictionaryStreamId stream = StreamIdOf(file);
    const bool is_in_container = container.PeekTag() == stream;
    const CString file_name = MakeTableFileName(base_name, file.table, file.kind);
    if (ExtractContainerStream(container, stream, file_name, budget)) continue;

    if (!MayBeLost(file, is_in_container) || !MakeEmpty(file_name)) return false;
    SkipRestOfStream(container, stream);
    if (file.table == TableId::kSecurity && file.kind != TableFileKind::kData) {
      security_is_incomplete = true;
    } else {
      if (file.table == TableId::kSecurity) has_security_data = false;
      DeleteTemporaryFile(MakeTableFileName(base_name, file.table, TableFileKind::kData));
    }
  }
  if (!security_is_incomplete) return true;
  return has_security_data ? RestoreSecurityTable(base_name, tables)
                           : MakeEmptySecurityTable(base_name, tables);
}

}  // namespace dictdriver
