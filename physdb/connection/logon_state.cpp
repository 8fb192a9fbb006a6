/*
 * Packs the place of a dictionary into one record of fixed length and unpacks it again. Building
 * first decides for each path whether it can be kept exactly, then writes zero-padded fields
 * around the view id. Reading has no version number to go by: the length of the record selects the
 * layout, and the layout decides how each field is decoded. Both directions treat a path that
 * reaches the last usable place of its field as lost, and drop its short form with it.
 */
#include "physdb/connection/logon_state.h"

#include <algorithm>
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
// 2 * 80 + 4 = 164 bytes for the earliest form, and 164 + 2 * 260 = 684 with the long paths.
constexpr size_t kRecordSize = kEarliestRecordSize + 2 * kLongField;
// 2 * (80 + 260) * 2 + 4 = 1364 bytes.
constexpr size_t kWideRecordSize = 2 * (kShortField + kLongField) * sizeof(char16_t) + sizeof(uint32_t);

void AppendField(Bytes& record, TextView text, size_t field_size) {
  // The conversion is held to one byte less than the field, so the padding that follows leaves at
  // least one zero as terminator.
  std::string field = ConvertWideToAnsi(text, field_size - 1);
  field.resize(field_size);
  AppendBytes(record, AsBytes(field));
}

// A path and its short form, which the record keeps together or not at all.
struct SavedPath {
  CString short_form;
  CString whole;
};

SavedPath Kept(TextView short_form, TextView whole) {
  if (FitsSavedConnectionRecord(whole)) return {CString(short_form), CString(whole)};
  return {};
}

struct Field {
  CString text;
  bool is_full = false;  // no room was left for its terminator
};

LogonState Decode(ByteView record) {
  ByteReader reader(record);
  // Each call moves the reader on by a whole field, whatever the length of its text. The calls
  // below must therefore stay in the order of the record.
  const auto read_field = [&](size_t field_size) {
    const size_t most = field_size - 1;
    if (record.size() == kWideRecordSize) {
      CString text = DuplicateUtf16Bytes(reader.Take(field_size * sizeof(char16_t)));
      text.resize(std::min(text.size(), most));
      return Field{text, text.size() == most};
    }
    const ByteView bytes = reader.Take(field_size);
    // Without a zero `end` is the field's size. In a field of 80 bytes, a text of 78 is whole,
    // while one of 79 or more counts as full.
    const auto end = static_cast<size_t>(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin());
    return Field{DuplicateAnsiAsWide(bytes.first(std::min(end, most))), end >= most};
  };
  const Field short_path = read_field(kShortField);
  const Field short_relative_path = read_field(kShortField);
  const uint32_t view_id = reader.Read<uint32_t>();
  const bool has_long_paths = record.size() >= kRecordSize;
  // In the earliest form the short path is the only one, so it also serves as the whole path and
  // its own fullness decides. Otherwise a full short field does no harm, since only the long one
  // is tested.
  const Field path = has_long_paths ? read_field(kLongField) : short_path;
  const Field relative_path = has_long_paths ? read_field(kLongField) : short_relative_path;
  const auto kept = [](const Field& short_form, const Field& whole) {
    return whole.is_full ? SavedPath() : SavedPath{short_form.text, whole.text};
  };
  SavedPath dictionary = kept(short_path, path);
  SavedPath relative = kept(short_relative_path, relative_path);
  return {.short_path = std::move(dictionary.short_form),
          .short_relative_path = std::move(relative.short_form),
          .view_id = view_id,
          .path = std::move(dictionary.whole),
          .relative_path = std::move(relative.whole)};
}

}  // namespace

bool FitsSavedConnectionRecord(TextView path) {
  // A reader stops at the first zero, so a path with one inside would come back shorter.
  if (path.find(u'\0') != TextView::npos) return false;
  const std::string ansi = ConvertWideToAnsi(path);
  // Converting back and comparing finds characters that the code page has replaced. The limit lets
  // at most 258 bytes pass, one less than the reader takes for full.
  return ansi.size() < LogonState::kMaxPathLength && DuplicateAnsiAsWide(ansi) == path;
}

Bytes BuildSavedConnectionRecord(const LogonState& state) {
  const SavedPath dictionary = Kept(state.short_path, state.path);
  const SavedPath relative = Kept(state.short_relative_path, state.relative_path);
  Bytes record;
  AppendField(record, dictionary.short_form, kShortField);
  AppendField(record, relative.short_form, kShortField);
  AppendLittle<uint32_t>(record, state.view_id);
  AppendField(record, dictionary.whole, kLongField);
  AppendField(record, relative.whole, kLongField);
  return record;
}

CSResult<LogonState> ReadSavedConnection(CSRecordStream& stream) {
  const CSResult<Record> record = stream.ReadRecord();
  if (!record) return SetError(CSErrorCode::kGeneralFailure, record.code());
  const size_t size = record->data.size();
  if (size > kWideRecordSize) return LogonState();
  // Lengths from 165 to 683 are read as the earliest form and their surplus is ignored. Those from
  // 685 to 1363 match nothing and fail, as do those below 164.
  if (size == kWideRecordSize || (size >= kEarliestRecordSize && size <= kRecordSize))
    return Decode(record->data);
  return SetError(CSErrorCode::kGeneralFailure);
}

}  // namespace dictdriver
