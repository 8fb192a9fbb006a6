// A link in a saved model.
#include <array>
#include <span>

#include "dictionary/model/dictionary.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// Three ids take 12 bytes, two arrays of ten 32-bit ids take 80, and five 16-bit numbers take 10:
// 102 in all. A member added to the record changes this size.
constexpr size_t kLinkRecordSize = 102;
constexpr size_t kMaxKeyParts = 10;
// Stands for a side without a physical table when a link is written. On reading it gets no test of
// its own and goes through the same table lookup as a real id.
constexpr uint32_t kNoPhysicalTable = 2;
constexpr uint32_t kNoPhysicalField = 0;

// The members in the order of the record.
struct SavedLink {
  uint32_t id = 0;
  uint32_t from_table_id = 0;
  uint32_t to_table_id = 0;
  std::array<uint32_t, kMaxKeyParts> field_ids{};
  std::array<uint32_t, kMaxKeyParts> index_ids{};
  uint16_t field_count = 0;
  uint16_t index_count = 0;
  LinkCodes codes;

  // Reading and writing both walk the members through this one method, so the two cannot disagree
  // on order or width. Changing the order here changes the layout of the saved record.
  template <typename Visit>
  void ForEachNumber(Visit visit) {
    for (uint32_t* number : {&id, &from_table_id, &to_table_id}) visit(*number);
    for (uint32_t& number : field_ids) visit(number);
    for (uint32_t& number : index_ids) visit(number);
    for (uint16_t* number :
         {&field_count, &index_count, &codes.lookup_type, &codes.part_match, &codes.join_type}) {
      visit(*number);
    }
  }
};

std::optional<SavedLink> ReadSavedLink(CSRecordStream& stream) {
  const auto record = ReadModelRecord(stream, Tag::kLink, kLinkRecordSize);
  if (!record) return std::nullopt;
  ByteReader reader(*record);
  SavedLink link;
  link.ForEachNumber([&]<typename Number>(Number& number) { number = reader.Read<Number>(); });
  // The counts come from the stream and later choose how much of each ten-element array is used,
  // so 11 must be refused before any caller takes a span of that length.
  if (link.field_count > kMaxKeyParts || link.index_count > kMaxKeyParts) return std::nullopt;
  return link;
}

// The link is taken by value because ForEachNumber hands out mutable references and so cannot run
// on a const object.
bool WriteSavedLink(CSRecordStream& stream, SavedLink link) {
  Bytes record;
  link.ForEachNumber([&]<typename Number>(Number number) { AppendLittle<Number>(record, number); });
  return WriteModelRecord(stream, Tag::kLink, record);
}

uint32_t IDOr(const CSObjectWithID* object, uint32_t stand_in) { return object ? object->GetID() : stand_in; }

}  // namespace

bool DictionaryLink::ReadFromStream(CSRecordStream& stream) {
  const std::optional<SavedLink> saved = ReadSavedLink(stream);
  if (!saved || !ReadModelText(stream, Tag::kLinkHelpText, help_text_)) return false;

  SetID(saved->id);
  codes_ = saved->codes;
  const FormulaFieldManager& manager = owner_.GetFormulaFieldManager();
  from_table_ = manager.FindViewTableByPhysicalTableID(saved->from_table_id);
  to_table_ = manager.FindViewTableByPhysicalTableID(saved->to_table_id);
  // A link with a table that is not found still counts as read, only without keys. Both of its
  // records have been consumed by now, so the stream stands at whatever follows.
  if (!HasBothTables()) return true;

  // As in the dictionary's own tables, a part that is not found would pair the wrong fields: with the counts
  // as saved, the link then does not open.
  from_fields_.declared_count = saved->field_count;
  to_indexes_.declared_count = saved->index_count;
  for (const uint32_t id : std::span(saved->field_ids).first(saved->field_count)) {
    // The skipped id still counts in declared_count: three saved ids with one of them 0 give a
    // declared count of 3 and at most two fields.
    if (id == kNoPhysicalField) continue;
    if (DictionaryField* field = from_table_->FindFieldByPhysicalFieldID(id)) AddFromField(*field);
  }
  for (const uint32_t id : std::span(saved->index_ids).first(saved->index_count)) {
    if (PhysDbIndex* index = GetToPhysicalTable()->FindIndexByID(id)) AddToIndex(*index);
  }
  return true;
}

bool DictionaryLink::WriteToStream(CSRecordStream& stream) {
  const ScopedOpen open(*this);
  // The loops below fill arrays of ten without checking, so longer keys are refused before
  // anything is written.
  if (!open || GetFromFieldCount() > kMaxKeyParts || GetToIndexCount() > kMaxKeyParts) return false;

  SavedLink saved{.id = GetID(),
                  .from_table_id = IDOr(GetFromPhysicalTable(), kNoPhysicalTable),
                  .to_table_id = IDOr(GetToPhysicalTable(), kNoPhysicalTable),
                  .codes = codes_};
  for (const DictionaryField* field : GetFromFieldList()) {
    // The count starts at 0 and doubles as the next free position, so it ends up equal to the
    // number of ids stored.
    saved.field_ids[saved.field_count++] = IDOr(field->GetPhysicalField(), kNoPhysicalField);
  }
  for (const PhysDbIndex* index : GetToIndexList()) saved.index_ids[saved.index_count++] = index->GetID();
  return WriteSavedLink(stream, saved) && WriteModelText(stream, Tag::kLinkHelpText, help_text_);
}

}  // namespace dictdriver
