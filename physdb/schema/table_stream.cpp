// A physical table in a saved model: a record whose tag gives its kind, its texts, its fields, its indexes.
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "physdb/schema/table.h"
#include "physdb/schema/table_kinds.h"
#include "physdb/schema/table_list.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// Id 4 bytes, file type 2, record length 2, field count 2, index count 2: 12 in all, in the order
// in which ReadFromStream takes them.
constexpr size_t kKindRecordSize = 12;
// The two counts are stored in 16 bits, so 65535 is the most that can be saved.
constexpr size_t kMaxSavedMembers = std::numeric_limits<uint16_t>::max();

}  // namespace

// Must take things in the order in which WriteToStream puts them. A failure can leave the table
// half filled; PhysDbTableList::ReadFromStream then drops it without adding it to the list.
bool PhysDbTable::ReadFromStream(CSRecordStream& stream) {
  const std::optional<Bytes> record = ReadModelRecord(stream, StreamTagOf(GetKind()), kKindRecordSize);
  if (!record) return false;
  ByteReader reader(*record);
  SetID(reader.Read<uint32_t>());
  file_type_ = reader.Read<uint16_t>();
  record_length_ = reader.Read<uint16_t>();
  const size_t field_count = reader.Read<uint16_t>();
  const size_t index_count = reader.Read<uint16_t>();
  return ReadCommonTexts(stream) && ReadKindTexts(stream) && ReadMembers(stream, field_count, index_count);
}

// Follows the order of WriteCommonTexts, where the directory precedes the relative directory; the
// FilePath constructor takes these two the other way round. The path is replaced only when every
// text has been read.
bool PhysDbTable::ReadCommonTexts(CSRecordStream& stream) {
  CString file_name;
  CString directory;
  CString relative_directory;
  const bool complete = ReadModelText(stream, Tag::kDriverModuleName, driver_module_name_) &&
                        ReadModelText(stream, Tag::kPhysicalTableName, name_) &&
                        ReadModelText(stream, Tag::kFileName, file_name) &&
                        ReadModelText(stream, Tag::kDirectory, directory) &&
                        ReadModelText(stream, Tag::kRelativeDirectory, relative_directory) &&
                        ReadModelText(stream, Tag::kPhysicalTableHelpText, help_text_);
  if (complete) file_path_ = FilePath(file_name, relative_directory, directory);
  return complete;
}

// The counts come from the kind record and alone tell where the fields end and the indexes begin.
bool PhysDbTable::ReadMembers(CSRecordStream& stream, size_t field_count, size_t index_count) {
  for (size_t i = 0; i < field_count; ++i) {
    auto field = std::make_unique<PhysDbField>(this, kProvisionalID);
    if (!field->ReadFromStream(stream)) return false;
    AddField(std::move(field));
  }
  for (size_t i = 0; i < index_count; ++i) {
    auto index = std::make_unique<PhysDbIndex>(*this, kProvisionalID);
    if (!index->ReadFromStream(stream)) return false;
    AddIndex(std::move(index));
  }
  return true;
}

bool PhysDbTable::WriteToStream(CSRecordStream& stream) {
  // Loads the members, which stay in the lists after EndUse. This has to come before
  // WriteKindRecord, which saves the sizes of those lists.
  if (BeginUse()) EndUse();
  return WriteKindRecord(stream) && WriteCommonTexts(stream) && WriteKindTexts(stream) &&
         WriteMembers(stream);
}

bool PhysDbTable::WriteKindRecord(CSRecordStream& stream) const {
  // Cut to 16 bits, 65536 fields would be saved as 0, and a reader would then meet field records
  // where it expects none. The check comes before anything of this table is written.
  if (fields_.size() > kMaxSavedMembers || indexes_.size() > kMaxSavedMembers) return false;
  Bytes record;
  AppendLittle<uint32_t>(record, GetID());
  AppendLittle<uint16_t>(record, file_type_);
  AppendLittle<uint16_t>(record, record_length_);
  AppendLittle<uint16_t>(record, fields_.size());
  AppendLittle<uint16_t>(record, indexes_.size());
  // Makes the record of a server table 14 bytes long; ReadFromStream takes its values from the
  // first 12.
  if (IsServerTable()) AppendLittle<uint16_t>(record, 0);  // spare, but part of the format
  // The tag is what PhysDbTableList::ReadFromStream peeks at to choose the class to create.
  return WriteModelRecord(stream, StreamTagOf(GetKind()), record);
}

// A change of order here needs the same change in ReadCommonTexts.
bool PhysDbTable::WriteCommonTexts(CSRecordStream& stream) const {
  return WriteModelText(stream, Tag::kDriverModuleName, driver_module_name_) &&
         WriteModelText(stream, Tag::kPhysicalTableName, name_) &&
         WriteModelText(stream, Tag::kFileName, file_path_.GetFileName()) &&
         WriteModelText(stream, Tag::kDirectory, file_path_.GetDirectory()) &&
         WriteModelText(stream, Tag::kRelativeDirectory, file_path_.GetRelativeDirectory()) &&
         WriteModelText(stream, Tag::kPhysicalTableHelpText, help_text_);
}

// Writes the fields first, then the indexes, as ReadMembers expects them, and stops at the first
// that fails.
bool PhysDbTable::WriteMembers(CSRecordStream& stream) const {
  const auto write = [&](const auto& member) { return member->WriteToStream(stream); };
  return std::all_of(fields_.begin(), fields_.end(), write) &&
         std::all_of(indexes_.begin(), indexes_.end(), write);
}

}  // namespace dictdriver
