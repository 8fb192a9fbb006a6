/*
 * Describes one index of a table and converts it between dictionary records, memory and a saved
 * model. Key fields are pointers to the table's fields, looked up by id on each load, so those
 * fields must be there before an index is loaded. An expression, when there is one, takes the
 * place of the key fields for both the key's text and its length. The saved record has a fixed
 * size with room for 16 key ids, however many the index uses, and three texts follow it.
 */
#include "physdb/schema/index.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "physdb/schema/model_stream.h"
#include "physdb/schema/table.h"
#include "physdb/schema/table_list.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// 4 bytes of id, 16 key ids of 4 bytes each and eight 16-bit values: 4 + 64 + 16 = 84.
constexpr size_t kIndexRecordSize = 84;
constexpr size_t kMaxSavedKeyFields = 16;

}  // namespace

PhysDbIndex::PhysDbIndex(PhysDbTable& table, uint32_t id, PhysDbIndexDescription description)
    : CSObjectWithID(table.GetOwner().IDOrNext(id)), table_(&table), description_(std::move(description)) {}

PhysDbField* PhysDbIndex::GetKeyField(size_t position) const {
  return position < GetKeyFieldCount() ? description_.key_fields[position] : nullptr;
}

CString PhysDbIndex::GetKeyExpression() const {
  if (!description_.expression.empty()) return description_.expression;
  CString names;
  // Empty before the first name, so fields "Last" and "First" give "Last, First".
  TextView separator;
  for (const PhysDbField* field : description_.key_fields) {
    names.append(separator).append(field->GetName());
    separator = u", ";
  }
  return names;
}

uint16_t PhysDbIndex::GetKeyLength() const {
  if (!description_.expression.empty()) return description_.expression_key_length;
  uint16_t length = 0;
  for (const PhysDbField* field : description_.key_fields) length += field->GetDescription().native.byte_size;
  return length;
}

// An id that the table lacks is skipped without a gap: ids 5, 9 and 7 with no field 9 leave 5 and
// 7 at positions 0 and 1.
void PhysDbIndex::AddKeyField(uint32_t field_id) {
  if (PhysDbField* field = table_->FindFieldByID(field_id)) description_.key_fields.push_back(field);
}

bool PhysDbIndex::LoadFromPdxRecord(const IndexRecord& record, RecordTable<MemberRecord> index_fields) {
  SetID(record.id);
  // This also empties the key fields, so that loading twice does not append them twice.
  description_ = {
      .unique = record.unique,
      .expression = record.expression,
      .expression_key_length = record.expression_key_length,
      .index_type = record.index_type,
      .has_index_file = record.has_index_file,
      .has_tag = record.has_tag,
      .index_file_name = record.index_file_name,
      .tag_name = record.tag_name,
      .ascending = record.ascending,
      .case_sensitive = record.case_sensitive,
  };

  // Many memberships may name one index row: each reads the row's keys again, and pays for them again.
  const std::vector<MemberRecord> keys = index_fields.ReadGroup(record.id, record.key_field_count);
  // Too few rows fail the load, whereas a row whose field the table lacks only shortens the key.
  if (keys.size() != record.key_field_count) return false;
  for (const MemberRecord& key : keys) AddKeyField(key.member_id);
  return true;
}

bool PhysDbIndex::ReadFromStream(CSRecordStream& stream) {
  const std::optional<Bytes> record = ReadModelRecord(stream, Tag::kPhysicalIndex, kIndexRecordSize);
  if (!record) return false;
  ByteReader reader(*record);
  SetID(reader.Read<uint32_t>());
  // All 64 bytes of key ids are taken at once, used or not, so the flags are read from the same
  // place for any key count.
  ByteReader key_ids(reader.Take(kMaxSavedKeyFields * sizeof(uint32_t)));
  description_.unique = reader.Read<uint16_t>();
  description_.has_index_file = reader.Read<uint16_t>();
  description_.has_tag = reader.Read<uint16_t>();
  description_.ascending = reader.Read<uint16_t>();
  description_.case_sensitive = reader.Read<uint16_t>();
  const size_t key_count = reader.Read<uint16_t>();
  description_.expression_key_length = reader.Read<uint16_t>();
  description_.index_type = reader.Read<uint16_t>();
  // Must come before the loop, which would otherwise read past the 16 ids.
  if (key_count > kMaxSavedKeyFields) return false;

  description_.key_fields.clear();
  for (size_t i = 0; i < key_count; ++i) AddKeyField(key_ids.Read<uint32_t>());
  return ReadModelText(stream, Tag::kIndexFileName, description_.index_file_name) &&
         ReadModelText(stream, Tag::kIndexTagName, description_.tag_name) &&
         ReadModelText(stream, Tag::kIndexExpression, description_.expression);
}

bool PhysDbIndex::WriteToStream(CSRecordStream& stream) const {
  Bytes record;
  record.reserve(kIndexRecordSize);
  AppendLittle<uint32_t>(record, GetID());
  for (size_t i = 0; i < kMaxSavedKeyFields; ++i) {
    // Null past the last key field, so spare slots are filled with 0 and the record keeps its
    // size.
    const PhysDbField* field = GetKeyField(i);
    AppendLittle<uint32_t>(record, field ? field->GetID() : 0);
  }
  AppendLittle<uint16_t>(record, description_.unique);
  AppendLittle<uint16_t>(record, description_.has_index_file);
  AppendLittle<uint16_t>(record, description_.has_tag);
  AppendLittle<uint16_t>(record, description_.ascending);
  AppendLittle<uint16_t>(record, description_.case_sensitive);
  AppendLittle<uint16_t>(record, std::min(GetKeyFieldCount(), kMaxSavedKeyFields));
  AppendLittle<uint16_t>(record, description_.expression_key_length);
  AppendLittle<uint16_t>(record, description_.index_type);

  return WriteModelRecord(stream, Tag::kPhysicalIndex, record) &&
         WriteModelText(stream, Tag::kIndexFileName, description_.index_file_name) &&
         WriteModelText(stream, Tag::kIndexTagName, description_.tag_name) &&
         WriteModelText(stream, Tag::kIndexExpression, description_.expression);
}

}  // namespace dictdriver
