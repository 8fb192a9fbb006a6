#include "physdb/connection/reading/reader.h"

#include <utility>

#include "dictionary/model/field.h"
#include "physdb/connection/database.h"
#include "physdb/schema/table.h"
#include "tolib/error_chain.h"
#include "tolib/messages.h"

namespace dictdriver {

CSResult<std::unique_ptr<PhysDbReader>> PhysDbReader::OpenForRead(PhysDbDatabase& database,
                                                                  const PhysDbFieldSet& fields,
                                                                  PhysDbRecordSource& source,
                                                                  const Wishes& wishes) {
  if (!database.HasView()) return SetError(CSErrorCode::kDictionaryNotLoaded);
  std::unique_ptr<PhysDbReader> reader(new PhysDbReader(database, source));
  if (const CSErrorCode code = reader->Open(fields, wishes); Failed(code)) return code;
  return reader;
}

PhysDbReader::PhysDbReader(PhysDbDatabase& database, PhysDbRecordSource& source)
    : database_(database),
      source_(source),
      read_value_([this](DictionaryField& field) { return ReadValue(field); }) {
  database_.GetOptions().ApplyOptions();
}

PhysDbReader::~PhysDbReader() { database_.GetOptions().RestoreOptions(); }

CSErrorCode PhysDbReader::Open(const PhysDbFieldSet& fields, const Wishes& wishes) {
  first_record_ = PhysDbFieldRecord(fields.GetFieldsOfKind(FieldKind::kConstant));
  second_record_ = PhysDbFieldRecord(fields.GetFieldsOfKind(FieldKind::kPerRecord));
  if (const CSErrorCode code = plan_.Build(*database_.GetView(), second_record_.GetFields()); Failed(code))
    return code;

  const std::optional<size_t> sort_index = plan_.GetChosenIndex(wishes.sort_fields);
  for (PhysDbRangeRequest& entry : plan_.GetEntries()) {
    entry.ChooseRangeIndex(wishes.ranges);
    if (sort_index) entry.UseChosenIndex(*sort_index);
  }
  CheckUnlinkedTables();
  if (const CSErrorCode code = OpenLinkedTables(); Failed(code)) return code;
  first_record_.Fill(read_value_);
  return CSErrorCode::kOk;
}

CSErrorCode PhysDbReader::OpenLinkedTables() {
  for (const PhysDbRangeRequest* entry : plan_.GetOrderedEntries()) {
    CSResult<std::unique_ptr<PhysDbCursor>> cursor = source_.Open(*entry);
    if (!cursor) return cursor.code();
    tables_[&entry->GetTable()].cursor = *std::move(cursor);
  }
  return CSErrorCode::kOk;
}

void PhysDbReader::CheckUnlinkedTables() {
  for (const PhysDbRangeRequest& entry : plan_.GetEntries()) {
    if (entry.GetLevel() != PhysDbRangeRequest::kUnlinked) continue;
    const PhysDbTable& table = entry.GetTable();
    if (!TakeFirstRecord(entry) || table.IsServerTable())
      ReportError(CSErrorCode::kUnlinkedTable, {table.GetFilePath().GetFileName()});
  }
}

bool PhysDbReader::TakeFirstRecord(const PhysDbRangeRequest& entry) {
  CSResult<std::unique_ptr<PhysDbCursor>> cursor = source_.Open(entry);
  if (!cursor) return false;
  OpenTable& table = tables_[&entry.GetTable()] = {*std::move(cursor)};
  const CSResult<uint64_t> count = table.cursor->GetRecordCount();
  return !Failed(ReadEntry(table)) && count && *count <= 1;
}

CSResult<uint64_t> PhysDbReader::GetFirstLevelRecordCount() {
  if (plan_.GetOrderedEntries().empty()) return uint64_t{0};
  return TableAt(0).cursor->GetRecordCount();
}

CSErrorCode PhysDbReader::ReadEntry(OpenTable& table) {
  const CSResult<bool> found = table.cursor->Next();
  table.found = found && *found;
  return found.code();
}

CSErrorCode PhysDbReader::ReadLevel(size_t position) {
  for (; position < plan_.GetOrderedEntries().size(); ++position) {
    OpenTable& table = TableAt(position);
    table.found = false;
    const LinkKey key = plan_.GetOrderedEntries()[position]->BuildKey(read_value_);
    if (!key.IsComplete()) continue;
    CSErrorCode code = table.cursor->Seek(key);
    if (!Failed(code)) code = ReadEntry(table);
    if (Failed(code)) return code;
  }
  return CSErrorCode::kOk;
}

// Like an odometer: the last table that has another record moves on, and those behind it start again.
CSResult<bool> PhysDbReader::ReadNextRecord() {
  const bool first_call = !std::exchange(started_, true);
  for (size_t behind = plan_.GetOrderedEntries().size(); behind > 0; --behind) {
    OpenTable& table = TableAt(behind - 1);
    if (first_call ? behind > 1 : !table.found) continue;
    if (const CSErrorCode code = ReadEntry(table); Failed(code)) return code;
    if (!table.found) continue;
    if (const CSErrorCode code = ReadLevel(behind); Failed(code)) return code;
    second_record_.Fill(read_value_);
    return true;
  }
  return false;
}

std::optional<Bytes> PhysDbReader::ReadValue(DictionaryField& field) {
  if (field.IsFormulaField()) return source_.Compute(field, read_value_);
  const auto table = tables_.find(field.GetSourceTable());
  if (table == tables_.end() || !table->second.found) return std::nullopt;
  return table->second.cursor->GetValue(*field.GetPhysicalField());
}

}  // namespace dictdriver
