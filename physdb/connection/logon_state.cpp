#include "physdb/connection/logon_state.h"

#include <string>

#include "tolib/ansi_text.h"
#include "tolib/error_chain.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

// In characters, the terminator included.
constexpr size_t kShortField = LogonState::kMaxShortPathLength + 1;
constexpr size_t kLongField = LogonState::kMaxPathLength + 1;

// The three forms of the record. The earliest ends after the view id; the wide one has its texts in UTF-16.
constexpr size_t kEarliestRecordSize = 2 * kShortField + sizeof(uint32_t);
constexpr size_t kRecordSize = kEarliestRecordSize + 2 * kLongField;
constexpr size_t kWideRecordSize = 2 * (kShortField + kLongField) * sizeof(char16_t) + sizeof(uint32_t);

void AppendField(Bytes& record, TextView text, size_t field_size) {
  std::string field = ConvertWideToAnsi(text, field_size - 1);
  field.resize(field_size);
  AppendBytes(record, AsBytes(field));
}

LogonState Decode(ByteView record) {
  ByteReader reader(record);
  const auto read_field = [&](size_t field_size) {
    const CString text = record.size() == kWideRecordSize
                             ? DuplicateUtf16Bytes(reader.Take(field_size * sizeof(char16_t)))
                             : DuplicateAnsiAsWide(reader.Take(field_size));
    return text.substr(0, field_size - 1);
  };
  LogonState state{.short_path = read_field(kShortField),
                   .short_relative_path = read_field(kShortField),
                   .view_id = reader.Read<uint32_t>()};
  const bool has_long_paths = record.size() >= kRecordSize;
  state.path = has_long_paths ? read_field(kLongField) : state.short_path;
  state.relative_path = has_long_paths ? read_field(kLongField) : state.short_relative_path;
  return state;
}

}  // namespace

Bytes BuildSavedConnectionRecord(const LogonState& state) {
  Bytes record;
  AppendField(record, state.short_path, kShortField);
  AppendField(record, state.short_relative_path, kShortField);
  AppendLittle<uint32_t>(record, state.view_id);
  AppendField(record, state.path, kLongField);
  AppendField(record, state.relative_path, kLongField);
  return record;
}

CSResult<LogonState> ReadSavedConnection(CSRecordStream& stream) {
  const CSResult<Record> record = stream.ReadRecord();
  if (!record) return SetError(CSErrorCode::kGeneralFailure, record.code());
  const size_t size = record->data.size();
  if (size > kWideRecordSize) return LogonState();
  if (size == kWideRecordSize || (size >= kEarliestRecordSize && size <= kRecordSize))
    return Decode(record->data);
  return SetError(CSErrorCode::kGeneralFailure);
}

}  // namespace dictdriver
