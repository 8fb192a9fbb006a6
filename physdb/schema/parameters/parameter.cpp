#include "physdb/schema/parameters/parameter.h"

#include <optional>

#include "physdb/schema/model_stream.h"
#include "physdb/schema/table_list.h"
#include "platform/contracts/metadata.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

constexpr size_t kParameterRecordSize = 654;
constexpr size_t kSavedNameSize = (PhysDbParameter::kMaxNameLength + 1) * sizeof(char16_t);
constexpr size_t kSavedValueSize = 512;

Bytes BytesOfText(TextView text) {
  Bytes bytes;
  for (const char16_t unit : text) AppendLittle<uint16_t>(bytes, unit);
  return bytes;
}

CString TextOfBytes(ByteView bytes) {
  CString text;
  ByteReader reader(bytes);
  while (const auto unit = reader.Read<uint16_t>()) text.push_back(unit);
  return text;
}

void AppendPadded(Bytes& record, ByteView bytes, size_t size) {
  AppendBytes(record, bytes);
  record.resize(record.size() + size - bytes.size());
}

}  // namespace

PhysDbParameter::PhysDbParameter(PhysDbTable& table, uint32_t id)
    : CSObjectWithID(table.GetOwner().IDOrNext(id)), table_(table) {}

PhysDbParameter::PhysDbParameter(PhysDbTable& table, const PhysDbParamDescription& description)
    : PhysDbParameter(table, 0) {
  SetName(description.name);
  type_ = description.sql_type;
  precision_ = description.column_size;
  scale_ = description.decimal_digits;
  if (!description.values.empty()) value_ = BytesOfText(description.values.front().first);
}

PhysDbParamDescription PhysDbParameter::MakeDescription() const {
  return {.sql_type = type_,
          .name = name_,
          .column_size = precision_,
          .decimal_digits = scale_,
          .values = {{TextOfBytes(value_)}}};
}

void PhysDbParameter::LoadFromPpmRecord(const ParameterRecord& record) {
  SetID(record.id);
  SetName(record.name);
  type_ = static_cast<PhysDbSqlType>(record.type_code);
  precision_ = record.precision;
  scale_ = record.scale;
  value_ = BytesOfText(record.value);
  SetValueLength(record.value_length);
}

bool PhysDbParameter::LoadFromComponent(MetadataParameter& parameter) {
  CString name;
  CString type;
  uint16_t value_length = 0;
  CString precision;
  CString scale;
  CString value;
  if (Failed(parameter.GetName(name)) || Failed(parameter.GetTypeCode(type)) ||
      Failed(parameter.GetValueLength(value_length)) || Failed(parameter.GetPrecision(precision)) ||
      Failed(parameter.GetScale(scale)) || Failed(parameter.GetValue(value))) {
    return false;
  }
  SetName(name);
  type_ = static_cast<PhysDbSqlType>(ParseIntText(type));
  precision_ = static_cast<uint32_t>(ParseIntText(precision));
  scale_ = static_cast<uint16_t>(ParseIntText(scale));
  value_ = BytesOfText(value);
  SetValueLength(value_length);
  return true;
}

bool PhysDbParameter::ReadFromStream(CSRecordStream& stream) {
  const std::optional<Bytes> record =
      ReadModelRecord(stream, DictionaryModelStreamTag::kParameter, kParameterRecordSize);
  if (!record) return false;
  ByteReader reader(*record);
  SetID(reader.Read<uint32_t>());
  type_ = static_cast<PhysDbSqlType>(reader.Read<int16_t>());
  const size_t value_length = reader.Read<uint16_t>();
  precision_ = reader.Read<uint32_t>();
  scale_ = reader.Read<uint16_t>();
  SetName(TextOfBytes(reader.Take(kSavedNameSize)));
  if (value_length > kSavedValueSize) return false;
  SetValue(reader.Take(value_length));
  return true;
}

bool PhysDbParameter::WriteToStream(CSRecordStream& stream) const {
  if (value_.size() > kSavedValueSize) return false;
  Bytes record;
  AppendLittle<uint32_t>(record, GetID());
  AppendLittle<int16_t>(record, static_cast<int16_t>(type_));
  AppendLittle<uint16_t>(record, value_.size());
  AppendLittle<uint32_t>(record, precision_);
  AppendLittle<uint16_t>(record, scale_);
  AppendPadded(record, BytesOfText(name_), kSavedNameSize);
  AppendPadded(record, value_, kSavedValueSize);
  return WriteModelRecord(stream, DictionaryModelStreamTag::kParameter, record);
}

}  // namespace dictdriver
