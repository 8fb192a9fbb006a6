// A table in a saved model.
#include <algorithm>
#include <utility>

#include "dictionary/model/database_field.h"
#include "dictionary/model/dictionary.h"
#include "dictionary/model/extension_records.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// The table's id, that of its physical table or 0, and the number of its fields.
constexpr size_t kTableRecordSize = 10;

std::unique_ptr<DictionaryField> MakeField(DictionaryTable& table, std::optional<Tag> tag) {
  if (tag == Tag::kDatabaseField) return std::make_unique<DictionaryDatabaseField>(table, kProvisionalID);
  if (tag == Tag::kFormulaField) return std::make_unique<DictionaryFormulaField>(table, kProvisionalID);
  return nullptr;
}

}  // namespace

bool DictionaryTable::ReadFromStream(CSRecordStream& stream) {
  const auto record = ReadModelRecord(stream, Tag::kTable, kTableRecordSize);
  if (!record) return false;
  ByteReader reader(*record);
  SetID(reader.Read<uint32_t>());
  const auto physical_table_id = reader.Read<uint32_t>();
  const auto field_count = reader.Read<uint16_t>();

  if (!ReadModelText(stream, Tag::kTableName, name_)) return false;
  const std::optional<CString> help_text = ReadModelText(stream, Tag::kTableHelpText);
  if (!help_text) return false;
  help_text_.SetText(*help_text);

  for (size_t i = 0; i < field_count; ++i) {
    if (!ReadField(stream)) return false;
  }
  if (physical_table_id != 0) {
    physical_table_ = GetDictionary().GetPhysicalTableList().FindTableByID(physical_table_id);
  }
  return ReadExtensionRecords(stream, Tag::kTableExtension, GetDictionary().GetVersion());
}

bool DictionaryTable::ReadField(CSRecordStream& stream) {
  std::unique_ptr<DictionaryField> field = MakeField(*this, PeekModelTag(stream));
  if (!field || !field->ReadFromStream(stream) ||
      !ReadExtensionRecords(stream, Tag::kFieldExtension, GetDictionary().GetVersion())) {
    return false;
  }
  AddField(std::move(field));
  return true;
}

bool DictionaryTable::WriteToStream(CSRecordStream& stream) {
  const ScopedOpen open(*this);
  const bool only_marked = !physical_table_ && GetDictionary().GetFlag();
  std::vector<const DictionaryField*> fields;
  for (const auto& field : fields_) {
    if (!only_marked || field->GetKind() != 0) fields.push_back(field.get());
  }
  if (!std::in_range<uint16_t>(fields.size())) return false;

  Bytes record;
  AppendLittle<uint32_t>(record, GetID());
  AppendLittle<uint32_t>(record, physical_table_ ? physical_table_->GetID() : 0);
  AppendLittle<uint16_t>(record, fields.size());
  return WriteModelRecord(stream, Tag::kTable, record) && WriteModelText(stream, Tag::kTableName, name_) &&
         WriteModelText(stream, Tag::kTableHelpText, GetHelpText()) &&
         std::ranges::all_of(fields,
                             [&](const DictionaryField* field) { return field->WriteToStream(stream); });
}

}  // namespace dictdriver
