/*
 * Holds a physical field's description together with its table, and moves it between memory,
 * dictionary records and a saved model. A field starts from a given description or is filled by
 * one of the two loaders, which also replace its id and help text. The saved form is one
 * fixed-size record followed by three texts, and reading and writing must keep the same order.
 * Qualified names are built from the table at the time of the call, not from the stored prefix.
 */
#include "physdb/schema/field.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "physdb/schema/model_stream.h"
#include "physdb/schema/names.h"
#include "physdb/schema/table.h"
#include "physdb/schema/table_list.h"
#include "platform/bytes.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// The id takes 4 bytes and the nine 16-bit values after it take 18, which gives 22.
constexpr size_t kFieldRecordSize = 22;

}  // namespace

// Without a table there is no dictionary to number the field, so the id is taken as it is, even 0.
PhysDbField::PhysDbField(PhysDbTable* table, uint32_t id, PhysDbFieldDescription description)
    : CSObjectWithID(table ? table->GetOwner().IDOrNext(id) : id),
      table_(table),
      description_(std::move(description)) {}

void PhysDbField::SetTable(PhysDbTable& table) {
  table_ = &table;
  if (CompareText(description_.prefix, table.GetName()) != 0) description_.prefix = table.GetName();
}

FieldDescriptionRecord PhysDbField::FillDescriptionRecord() const {
  return {description_.value_type, description_.byte_size, description_.file_type, description_.alignment,
          description_.sortable};
}

CString PhysDbField::GetQualifiedName() const {
  return table_ ? table_->GetName() + u'.' + GetName() : CString();
}

// Only the table's part is changed: field "Total" of table "Order Details" gives
// "Order_Details.Total".
CString PhysDbField::GetEngineQualifiedName() const {
  return table_ ? SanitizeName(table_->GetName()) + u'.' + GetName() : CString();
}

// WithoutBrackets answers a view into the name itself, so a copy is made before the name is
// overwritten.
void PhysDbField::StripNameBrackets() { description_.name = CString(WithoutBrackets(description_.name)); }

uint32_t PhysDbField::ReleaseUse() {
  if (use_count_ > 0) --use_count_;
  return use_count_;
}

void PhysDbField::LoadFromPfdRecord(const PhysicalFieldRecord& record) {
  SetID(record.id);
  SetHelpText(record.help_text);
  description_ = {
      .name = record.name,
      .prefix = record.prefix,
      .value_type = static_cast<DbValueType>(record.value_type),
      .byte_size = record.byte_size,
      .file_type = record.file_type,
      .picture = record.picture,
      .alignment = record.alignment,
      .sortable = record.sortable,
      .native = {record.native_type, record.native_offset, record.native_byte_size, record.decimal_places},
  };
}

// On failure the field may be left partly filled, since values are stored as they are read. The
// picture is not in the stream and keeps its earlier value.
bool PhysDbField::ReadFromStream(CSRecordStream& stream) {
  const std::optional<Bytes> record = ReadModelRecord(stream, Tag::kPhysicalField, kFieldRecordSize);
  if (!record) return false;
  ByteReader reader(*record);
  SetID(reader.Read<uint32_t>());
  description_.value_type = static_cast<DbValueType>(reader.Read<uint16_t>());
  description_.byte_size = reader.Read<uint16_t>();
  description_.file_type = reader.Read<uint16_t>();
  description_.alignment = reader.Read<uint16_t>();
  description_.sortable = reader.Read<uint16_t>();
  description_.native.type = reader.Read<uint16_t>();
  description_.native.offset = reader.Read<uint16_t>();
  description_.native.byte_size = reader.Read<uint16_t>();
  description_.native.decimal_places = reader.Read<uint16_t>();

  // Each text is read only if the one before it was, in the order in which WriteToStream puts
  // them.
  return ReadModelText(stream, Tag::kPhysicalFieldName, description_.name) &&
         ReadModelText(stream, Tag::kPhysicalFieldPrefix, description_.prefix) &&
         ReadModelText(stream, Tag::kPhysicalFieldHelpText, help_text_);
}

bool PhysDbField::WriteToStream(CSRecordStream& stream) const {
  Bytes record;
  record.reserve(kFieldRecordSize);
  AppendLittle<uint32_t>(record, GetID());
  AppendLittle<uint16_t>(record, static_cast<uint16_t>(description_.value_type));
  AppendLittle<uint16_t>(record, description_.byte_size);
  AppendLittle<uint16_t>(record, description_.file_type);
  AppendLittle<uint16_t>(record, description_.alignment);
  AppendLittle<uint16_t>(record, description_.sortable);
  AppendLittle<uint16_t>(record, description_.native.type);
  AppendLittle<uint16_t>(record, description_.native.offset);
  AppendLittle<uint16_t>(record, description_.native.byte_size);
  AppendLittle<uint16_t>(record, description_.native.decimal_places);

  return WriteModelRecord(stream, Tag::kPhysicalField, record) &&
         WriteModelText(stream, Tag::kPhysicalFieldName, description_.name) &&
         WriteModelText(stream, Tag::kPhysicalFieldPrefix, description_.prefix) &&
         WriteModelText(stream, Tag::kPhysicalFieldHelpText, help_text_);
}

}  // namespace dictdriver
