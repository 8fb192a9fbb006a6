/*
 * Adds to a file table what its kind needs beyond the base class: larger memo fields for xBase
 * modules, and a second path with its text for the located kinds. That location comes from a
 * dictionary record or from a saved model, and both ways end in InitLocation, which does not mark
 * the dictionary as modified; the setters do so before they change anything. The two located kinds
 * differ in the record columns they read, in the tag of their text and in the session user id that
 * one of them also saves.
 */
#include "physdb/schema/file_tables.h"

#include "physdb/schema/table_list.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// Older xBase dictionaries give memo and blob fields too few bytes for their reference.
constexpr uint16_t kFullMemoFieldSize = 8;
constexpr uint16_t kMemoFieldGrowth = 4;

// A size of 8 or more is left alone, so a 4-byte memo field that has grown to 8 is not enlarged
// again.
bool IsShortMemoField(const PhysDbFieldDescription& field) {
  return (field.value_type == DB_TYPE_LONG_STRING || field.value_type == DB_TYPE_BLOB) &&
         field.byte_size < kFullMemoFieldSize;
}

}  // namespace

void PhysDbFileTable::AdjustLoadedFields(std::span<const std::unique_ptr<PhysDbField>> fields) const {
  if (!GetOwner().QuirksOf(*this).is_xbase) return;
  for (const auto& field : fields) {
    PhysDbFieldDescription& description = field->GetDescription();
    if (!IsShortMemoField(description)) continue;
    description.byte_size += kMemoFieldGrowth;
    // Key lengths are summed from the native size, so it has to follow the change.
    description.native.byte_size = description.byte_size;
  }
}

void PhysDbLocatedTable::SetLocationDirectory(TextView directory) {
  GetOwner().SetDictionaryModified();
  location_path_.SetDirectory(directory);
}

void PhysDbLocatedTable::SetLocationFileName(TextView file_name) {
  GetOwner().SetDictionaryModified();
  location_path_.SetFileName(file_name);
}

void PhysDbLocatedTable::SetLocationText(TextView text) {
  GetOwner().SetDictionaryModified();
  location_text_ = text;
}

bool PhysDbLocatedTable::MakePathsRelative(TextView base_directory) {
  location_path_.MakeRelativeTo(base_directory);
  return PhysDbFileTable::MakePathsRelative(base_directory);
}

void PhysDbLocatedTable::InitLocation(TextView text, TextView path, TextView relative_directory) {
  location_text_ = text;
  location_path_ = FilePath(path);
  // Assigning the path replaces the whole object, so the relative directory has to be set after
  // it.
  location_path_.SetRelativeDirectory(relative_directory);
}

// Reads into locals first, so a location that breaks off halfway leaves the present one as it was.
bool PhysDbLocatedTable::ReadLocation(CSRecordStream& stream, Tag text_tag) {
  CString text;
  CString path;
  CString relative_directory;
  const bool complete = ReadModelText(stream, text_tag, text) &&
                        ReadModelText(stream, Tag::kDirectory, path) &&
                        ReadModelText(stream, Tag::kRelativeDirectory, relative_directory);
  if (complete) InitLocation(text, path, relative_directory);
  return complete;
}

bool PhysDbLocatedTable::WriteLocation(CSRecordStream& stream, Tag text_tag) const {
  return WriteModelText(stream, text_tag, location_text_) &&
         WriteModelText(stream, Tag::kDirectory, location_path_.GetFullPath()) &&
         WriteModelText(stream, Tag::kRelativeDirectory, location_path_.GetRelativeDirectory());
}

bool PhysDbDictLocTable::LoadFromRecord(const PhysicalTableRecord& record) {
  InitLocation(record.session_user_id, record.dictionary_location, record.dictionary_location_relative);
  return PhysDbLocatedTable::LoadFromRecord(record);
}

bool PhysDbDictLocTable::ReadKindTexts(CSRecordStream& stream) {
  return ReadLocation(stream, Tag::kDictLocText);
}

bool PhysDbDictLocTable::WriteKindTexts(CSRecordStream& stream) const {
  return WriteLocation(stream, Tag::kDictLocText);
}

bool PhysDbDirLocTable::LoadFromRecord(const PhysicalTableRecord& record) {
  // The base class loads first, so that whatever it puts into the file path's relative directory
  // is cleared below.
  if (!PhysDbLocatedTable::LoadFromRecord(record)) return false;
  // This kind keeps its location text in the column of the relative directory.
  MutableFilePath().SetRelativeDirectory({});
  InitLocation(record.relative_directory, record.directory_location, record.directory_location_relative);
  session_ = {.user_id = record.session_user_id};
  return true;
}

// The user id comes before the location in the stream, as WriteKindTexts writes it.
bool PhysDbDirLocTable::ReadKindTexts(CSRecordStream& stream) {
  return ReadModelText(stream, Tag::kSessionUserId, session_.user_id) &&
         ReadLocation(stream, Tag::kDirLocText);
}

bool PhysDbDirLocTable::WriteKindTexts(CSRecordStream& stream) const {
  return WriteModelText(stream, Tag::kSessionUserId, session_.user_id) &&
         WriteLocation(stream, Tag::kDirLocText);
}

}  // namespace dictdriver
