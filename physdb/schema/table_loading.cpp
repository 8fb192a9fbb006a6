// How a physical table comes out of the dictionary's own tables: its row at once, the rest on first use.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dictionary/storage/table_set.h"
#include "physdb/schema/table.h"
#include "physdb/schema/table_list.h"

namespace dictdriver {
namespace {

// Takes back whatever was added to a list during its life, unless it is told to keep it.
template <typename T>
class Additions {
 public:
  // Remembers how long the list was, so members that were there before are not touched by a
  // rollback.
  explicit Additions(OwnedList<T>& list) : list_(list), kept_(list.size()) {}
  Additions(const Additions&) = delete;
  Additions& operator=(const Additions&) = delete;
  // With 2 members at the start and 3 added, an early return cuts the list back to 2. After Keep
  // the mark is 5, and nothing is cut.
  ~Additions() { list_.Truncate(kept_); }

  // Answers the size of the list.
  size_t Keep() { return kept_ = list_.size(); }

 private:
  OwnedList<T>& list_;
  size_t kept_;
};

}  // namespace

// Takes only what the row holds. The two counts are a promise of what BeginUse will find in the
// other tables; until then the lists stay as they are.
bool PhysDbTable::LoadFromRecord(const PhysicalTableRecord& record) {
  SetID(record.id);
  name_ = record.name;
  help_text_ = record.help_text;
  file_path_ = FilePath(record.file_name, record.relative_directory, record.directory);
  driver_module_name_ = record.driver_module;
  file_type_ = record.file_type;
  record_length_ = record.record_length;
  expected_field_count_ = record.field_count;
  expected_index_count_ = record.index_count;
  return true;
}

// A table whose row promises no fields and no indexes counts as loaded from the start.
bool PhysDbTable::IsLoaded() const {
  return fields_.size() >= expected_field_count_ && indexes_.size() >= expected_index_count_;
}

// A file table in a dictionary with a metadata component is usable without its members being read.
// The count rises only on success, so a caller that got false must not call EndUse.
bool PhysDbTable::BeginUse() {
  const bool has_nothing_to_load =
      IsLoaded() || (IsFileTable() && owner_.GetDictionary().HasMetadataComponent());
  if (!has_nothing_to_load && !LoadFromDictionary()) return false;
  ++use_count_;
  return true;
}

// Only lowers the count: loaded fields and indexes stay in their lists. At 0 a surplus call
// changes nothing.
void PhysDbTable::EndUse() {
  if (use_count_ > 0) --use_count_;
}

bool PhysDbTable::LoadFromDictionary() {
  DictionaryTableSet& tables = owner_.GetDictionary().GetTables();
  const FieldTablesScope scope(tables);
  Additions new_fields(fields_);
  Additions new_indexes(indexes_);
  if (!scope.IsOpen() || !LoadFieldsFromDictionary(tables) || !LoadIndexesFromDictionary(tables))
    return false;

  // Neither list is kept until both loads have succeeded, so a failing index takes the new fields
  // back as well. The expected counts become the real sizes, which makes IsLoaded true.
  expected_field_count_ = new_fields.Keep();
  expected_index_count_ = new_indexes.Keep();
  // Comes after the lists are final. FindFieldByID marks a table as searched only after BeginUse,
  // so a first load from there does not discard the fields collected so far.
  owner_.OnFieldsChanged(*this);
  return true;
}

bool PhysDbTable::LoadFieldsFromDictionary(DictionaryTableSet& tables) {
  // Marks where the loaded fields begin, so that AdjustLoadedFields below is not given fields that
  // were in the list already.
  const size_t first_new = fields_.size();
  const std::vector<MemberRecord> members =
      tables.GetPhysicalTableFieldsTable().ReadGroup(GetID(), expected_field_count_);
  // Fewer or more members than the row promised fail the load before any field is made.
  if (members.size() != expected_field_count_) return false;
  for (const MemberRecord& member : members) {
    const std::optional<PhysicalFieldRecord> record =
        tables.GetFieldDescriptionsTable().Find(member.member_id);
    if (!record) return false;
    auto field = std::make_unique<PhysDbField>(this, member.member_id);
    field->LoadFromPfdRecord(*record);
    fields_.Add(std::move(field));
  }
  AdjustLoadedFields({fields_.begin() + first_new, fields_.end()});
  return true;
}

bool PhysDbTable::LoadIndexesFromDictionary(DictionaryTableSet& tables) {
  const std::vector<MemberRecord> members =
      tables.GetPhysicalTableIndexesTable().ReadGroup(GetID(), expected_index_count_);
  if (members.size() != expected_index_count_) return false;
  for (const MemberRecord& member : members) {
    const std::optional<IndexRecord> record = tables.GetIndexesTable().Find(member.member_id);
    if (!record) return false;
    auto index = std::make_unique<PhysDbIndex>(*this, member.member_id);
    // Fields and indexes added before this failure are taken back by the Additions in
    // LoadFromDictionary.
    if (!index->LoadFromPdxRecord(*record, tables.GetIndexFieldsTable())) return false;
    indexes_.Add(std::move(index));
  }
  return true;
}

}  // namespace dictdriver
