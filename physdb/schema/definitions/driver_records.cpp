/*
 * Turns loaded physical tables into plain records and fills tables from such records. On the way
 * out, pointers to key fields become positions in the field array; on the way in, positions become
 * pointers again. A table is therefore filled in order: its name first, because the fields take it
 * as their prefix, then the fields, then the indexes that look those fields up.
 */
#include "physdb/schema/definitions/driver_records.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "physdb/schema/table_kinds.h"

namespace dictdriver {
namespace {

// A table that is neither at a dictionary location nor on a server gives an empty text, which
// makes SetNameFromDriverRecord fall back on the file path.
CString GetDriverRecordText(const PhysDbTable& table) {
  if (const auto* located = dynamic_cast<const PhysDbDictLocTable*>(&table))
    return located->GetLocationText();
  return table.IsServerTable() ? table.GetName() : CString();
}

}  // namespace

DriverTableRecord MakeDriverTableRecord(const PhysDbTable& table) {
  DriverTableRecord record{table.GetFileType(), GetDriverRecordText(table), table.GetRecordLength()};
  for (const auto& field : table.GetFieldArray()) record.fields.push_back(field->GetDescription());
  return record;
}

std::vector<DriverIndexRecord> MakeDriverIndexRecords(const PhysDbTable& table) {
  std::unordered_map<const PhysDbField*, uint16_t> numbers;
  // The size is read before the insertion, so the first field gets 0.
  for (const auto& field : table.GetFieldArray()) numbers.emplace(field.get(), numbers.size());

  std::vector<DriverIndexRecord> records;
  for (const auto& index : table.GetIndexArray()) {
    DriverIndexRecord record{index->GetDescription()};
    // Takes the pointers out of the copied description, so that the record is left with numbers
    // alone. A key that is not among the table's own fields is skipped.
    for (const PhysDbField* key : std::exchange(record.description.key_fields, {})) {
      if (numbers.contains(key)) record.field_numbers.push_back(numbers[key]);
    }
    records.push_back(std::move(record));
  }
  return records;
}

void SetNameFromDriverRecord(PhysDbTable& table, const DriverTableRecord& record) {
  const FilePath& path = table.GetFilePath();
  if (!record.text.empty()) {
    table.SetName(record.text);
  } else {
    table.SetName(table.IsDirLocTable() ? path.GetFileName() : path.GetBaseName());
  }
}

void AddFieldsFromDriverRecords(PhysDbTable& table, std::span<const PhysDbFieldDescription> fields) {
  // Each description is a copy, so the caller's records keep their own prefix and file type.
  for (PhysDbFieldDescription description : fields) {
    description.prefix = table.GetName();
    description.file_type = table.GetFileType();
    table.AddField(std::make_unique<PhysDbField>(&table, 0, std::move(description)));
  }
}

void AddIndexesFromDriverRecords(PhysDbTable& table, std::span<const DriverIndexRecord> indexes) {
  for (const DriverIndexRecord& record : indexes) {
    PhysDbIndexDescription description = record.description;
    for (const uint16_t number : record.field_numbers) {
      if (PhysDbField* field = table.GetField(number)) description.key_fields.push_back(field);
    }
    table.AddIndex(std::make_unique<PhysDbIndex>(table, 0, std::move(description)));
  }
}

// Checks every number before it replaces one. Each is looked up once by its old value, so a swap
// works: with 0 to 1 and 1 to 0, the numbers 0, 1 become 1, 0.
CSErrorCode ReplaceFieldNumbers(std::span<DriverIndexRecord> indexes,
                                const std::map<uint16_t, uint16_t>& new_numbers) {
  for (const DriverIndexRecord& index : indexes) {
    for (const uint16_t number : index.field_numbers) {
      if (!new_numbers.contains(number)) return CSErrorCode::kGeneralFailure;
    }
  }
  for (DriverIndexRecord& index : indexes) {
    for (uint16_t& number : index.field_numbers) number = new_numbers.at(number);
  }
  return CSErrorCode::kOk;
}

}  // namespace dictdriver
