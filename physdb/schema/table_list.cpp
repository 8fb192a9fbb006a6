#include "physdb/schema/table_list.h"

#include <algorithm>
#include <vector>

#include "physdb/schema/table_kinds.h"
#include "tolib/text_compare.h"

namespace dictdriver {

CString PhysDbTableList::GetDictionaryDirectory() const {
  const FilePath* path = dictionary_.GetFilePath();
  return path ? path->GetDirectory() : CString();
}

std::unique_ptr<PhysDbTable> PhysDbTableList::RemoveTable(const PhysDbTable* table) {
  ForgetSearchedFields();
  return tables_.Remove(table);
}

PhysDbTable* PhysDbTableList::FindTableByName(TextView name) const {
  return tables_.FindIf([&](const PhysDbTable& table) { return CompareText(table.GetName(), name) == 0; });
}

PhysDbTable* PhysDbTableList::FindTableByFileName(TextView file_name) const {
  return tables_.FindIf([&](const PhysDbTable& table) {
    return CompareText(table.GetFilePath().GetFileName(), file_name) == 0;
  });
}

PhysDbField* PhysDbTableList::FindFieldByID(uint32_t id) {
  while (!searched_fields_.contains(id)) {
    PhysDbTable* table = GetTable(searched_tables_.size());
    if (!table) return FindFieldByLoadingAgain(id);
    if (table->BeginUse()) table->EndUse();
    searched_tables_.insert(table);
    try {
      for (const auto& field : table->GetFieldArray())
        searched_fields_.try_emplace(field->GetID(), field.get());
    } catch (...) {
      ForgetSearchedFields();
      throw;
    }
  }
  return searched_fields_.at(id);
}

// A table that could not be loaded when it was searched may only have lacked memory.
PhysDbField* PhysDbTableList::FindFieldByLoadingAgain(uint32_t id) {
  for (const auto& table : tables_) {
    if (table->IsLoaded() || !table->BeginUse()) continue;
    table->EndUse();
    if (PhysDbField* field = table->FindFieldByID(id)) return field;
  }
  return nullptr;
}

void PhysDbTableList::OnFieldsChanged(const PhysDbTable& table) {
  if (searched_tables_.contains(&table)) ForgetSearchedFields();
}

void PhysDbTableList::ForgetSearchedFields() {
  searched_tables_.clear();
  searched_fields_.clear();
}

bool PhysDbTableList::LoadFromDictionary() {
  // Row by row: a file whose table lacks most columns has rows of a few bytes, each of which decodes into a
  // whole record, so a list of them all would cost many times the file before any of it was paid for.
  return dictionary_.GetTables().GetPhysicalTablesTable().ForEach([&](const PhysicalTableRecord& record) {
    std::unique_ptr<PhysDbTable> table = CreatePhysicalTable(TableKindOf(record), *this, record.id);
    if (!table->LoadFromRecord(record)) return false;
    if (QuirksOf(*table).is_sql_server) table->NormalizeTableName();
    AddTable(std::move(table));
    return true;
  });
}

bool PhysDbTableList::ReadFromStream(CSRecordStream& stream) {
  while (const std::optional<DictionaryModelStreamTag> tag = PeekModelTag(stream)) {
    const std::optional<PhysDbTableKind> kind = TableKindOf(*tag);
    if (!kind) break;
    std::unique_ptr<PhysDbTable> table = CreatePhysicalTable(*kind, *this, kProvisionalID);
    if (!table->ReadFromStream(stream)) return false;
    AddTable(std::move(table));
  }
  return true;
}

bool PhysDbTableList::WriteToStream(CSRecordStream& stream, bool only_with_marked_fields) {
  return std::all_of(begin(), end(), [&](const auto& table) {
    return (only_with_marked_fields && !table->HasMarkedField()) || table->WriteToStream(stream);
  });
}

}  // namespace dictdriver
