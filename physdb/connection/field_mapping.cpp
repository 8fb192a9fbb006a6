/*
 * Turns the description of one field into three records of logon data and back. A mapping taken
 * from a dictionary field is written as its qualified name, a block of numbers and its source
 * name, in that order. The reader looks for the same three by tag and moves only forward, so both
 * sides have to keep that order. A mapping that was read back can give a field description by
 * itself, from the stored name, type and sizes.
 */
#include "physdb/connection/field_mapping.h"

#include <algorithm>
#include <limits>

#include "dictionary/model/field.h"
#include "dictionary/model/table.h"
#include "physdb/connection/stream_tags.h"
#include "physdb/schema/definitions/text_handle.h"
#include "tolib/error_chain.h"
#include "tolib/file_record_stream.h"
#include "tolib/string_record.h"

namespace dictdriver {
namespace {

using Tag = DataSourceStreamTag;

constexpr size_t kFieldMappingRecordSize = 16;

// The estimate of a text may not fit the record.
uint16_t SaturatedSize(uint32_t size) {
  // A size of 70000 becomes 65535; a bare cast would keep the low 16 bits and give 4464.
  return static_cast<uint16_t>(std::min<uint32_t>(size, std::numeric_limits<uint16_t>::max()));
}

// The widths add up to 4 + 4 + 2 + 2 + 2 + 2 = 16 bytes, which is kFieldMappingRecordSize. A
// change of order or width here needs the same change in ReadFieldMappingGroup.
Bytes FieldMappingRecord(const PhysDbFieldMapping& mapping) {
  Bytes record;
  AppendLittle<uint32_t>(record, mapping.table_id);
  AppendLittle<uint32_t>(record, mapping.field_id);
  AppendLittle<uint16_t>(record, static_cast<uint16_t>(mapping.value_type));
  AppendLittle<uint16_t>(record, mapping.value_size);
  AppendLittle<uint16_t>(record, mapping.file_type);
  AppendLittle<uint16_t>(record, mapping.is_formula ? 1 : 0);
  return record;
}

CSResult<Record> FindRecord(CSRecordStream& stream, RecordTag tag, size_t min_length = 0) {
  while (true) {
    CSResult<Record> record = stream.ReadRecord();
    if (!record && record.code() != CSErrorCode::kOutOfMemory)
      return SetError(CSErrorCode::kGeneralFailure, record.code());
    // A record with the right tag but too few bytes is passed over like a foreign one, so the
    // caller can read `min_length` bytes without a check of its own. Lack of memory leaves here
    // with its own code, while the other failures have become kGeneralFailure above.
    if (!record || (record->tag == tag && record->data.size() >= min_length)) return record;
  }
}

}  // namespace

PhysDbFieldMapping PhysDbFieldMapping::Of(const DictionaryField& field) {
  return {.table_id = field.GetTable()->GetID(),
          .field_id = field.GetID(),
          .qualified_name = field.GetQualifiedName(),
          .source_name = field.DupSourceName(),
          .value_type = field.GetValueType(),
          .value_size = SaturatedSize(field.GetValueSize()),
          .file_type = field.GetFileType(),
          .is_formula = field.IsFormulaField()};
}

PhysDbFieldDescription PhysDbFieldMapping::GetFieldRecord() const {
  PhysDbFieldDescription record{
      .value_type = value_type, .byte_size = value_size, .file_type = file_type, .sortable = 1};
  // "A.B.C" gives the prefix "A" and the name "B.C".
  if (const size_t dot = qualified_name.find(u'.'); dot != CString::npos) {
    record.prefix = qualified_name.substr(0, dot);
    record.name = qualified_name.substr(dot + 1);
  }
  return record;
}

CSErrorCode WriteFieldMappingRecords(CSRecordStream& stream, const PhysDbFieldMapping& mapping) {
  // The group is built in memory first, so a failure in one of its records leaves `stream`
  // untouched.
  CSBufferRecordStream group;
  CSErrorCode code = group.WriteRecord(Tag::kFieldName, ConvertHandleToAnsi(mapping.qualified_name));
  if (!Failed(code)) code = group.WriteRecord(Tag::kFieldMapping, FieldMappingRecord(mapping));
  if (!Failed(code))
    code = group.WriteRecord(Tag::kFieldSourceName, ConvertHandleToAnsi(mapping.source_name));
  return Failed(code) ? code : stream.WriteFramedRecords(group.bytes());
}

CSResult<PhysDbFieldMapping> ReadFieldMappingGroup(CSRecordStream& stream) {
  const CSResult<Record> name = FindRecord(stream, Tag::kFieldName);
  if (!name) return name.code();
  const CSResult<Record> values = FindRecord(stream, Tag::kFieldMapping, kFieldMappingRecordSize);
  if (!values) return values.code();
  const CSResult<Record> source_name = FindRecord(stream, Tag::kFieldSourceName);
  if (!source_name) return source_name.code();

  // Braced initializers are evaluated from left to right, so these reads follow the order of the
  // record even though the two names stand between them.
  ByteReader reader(values->data);
  return PhysDbFieldMapping{.table_id = reader.Read<uint32_t>(),
                            .field_id = reader.Read<uint32_t>(),
                            .qualified_name = RecordText(*name),
                            .source_name = RecordText(*source_name),
                            .value_type = DbValueType{reader.Read<uint16_t>()},
                            .value_size = reader.Read<uint16_t>(),
                            .file_type = reader.Read<uint16_t>(),
                            .is_formula = reader.Read<uint16_t>() != 0};
}

}  // namespace dictdriver
