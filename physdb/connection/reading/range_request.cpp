#include "physdb/connection/reading/range_request.h"

#include <algorithm>
#include <set>
#include <utility>

#include "dictionary/model/field.h"
#include "dictionary/model/link.h"
#include "physdb/schema/table.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

TextView MarkerOf(ValueRange::Match match) {
  switch (match) {
    case ValueRange::Match::kPattern: return u"PELCORA_LIKE";
    case ValueRange::Match::kPrefix: return u"PELCORA_STARTWITH";
    case ValueRange::Match::kBetween: break;
  }
  return {};
}

FieldRangeRecord MakeRangeRecord(const RangeItem& item) {
  const PhysDbFieldDescription& field = item.field->GetDescription();
  FieldRangeRecord record{field.name, field.value_type, field.byte_size, item.ranges};
  for (ValueRange& range : record.ranges) {
    range.low.insert(0, MarkerOf(range.match));
    range.high.insert(0, MarkerOf(range.match));
  }
  return record;
}

// In key order, up to the first key field without an item.
std::vector<const RangeItem*> LeadingItems(const PhysDbIndex& index, std::span<const RangeItem> items) {
  std::vector<const RangeItem*> leading;
  for (const PhysDbField* field : index.GetDescription().key_fields) {
    const auto item = std::ranges::find(items, field, &RangeItem::field);
    if (item == items.end()) break;
    leading.push_back(&*item);
  }
  return leading;
}

}  // namespace

bool LinkKey::IsComplete() const {
  return std::find(has_value.begin(), has_value.end(), false) == has_value.end();
}

void PhysDbRangeRequest::Reset() {
  level_ = kUnlinked;
  link_ = nullptr;
  other_table_ = nullptr;
  index_numbers_.clear();
}

CSErrorCode PhysDbRangeRequest::BuildFromLink(const DictionaryLink& link) {
  std::set<PhysDbTable*> sources;
  for (const DictionaryField* field : link.GetFromFieldList()) sources.insert(field->GetSourceTable());
  if (sources.size() != 1 || !*sources.begin()) return SetError(CSErrorCode::kGeneralFailure);

  index_numbers_.clear();
  for (const PhysDbIndex* index : link.GetToIndexList()) {
    if (const std::optional<size_t> number = table_.IndexOfIndex(index)) index_numbers_.push_back(*number);
  }
  other_table_ = *sources.begin();
  link_ = &link;
  return CSErrorCode::kOk;
}

LinkKey PhysDbRangeRequest::BuildKey(const FieldValueReader& read_value) const {
  LinkKey key;
  for (size_t i = 0; link_ && i < link_->GetFromFieldCount(); ++i) {
    DictionaryField& field = *link_->GetFromField(i);
    const size_t end = key.bytes.size() + field.GetValueSize();
    const std::optional<Bytes> value = read_value(field);
    if (value) AppendBytes(key.bytes, *value);
    key.bytes.resize(end);
    key.has_value.push_back(value.has_value());
  }
  key.bytes.push_back(0);
  return key;
}

void PhysDbRangeRequest::ChooseRangeIndex(std::span<const RangeItem> items) {
  if (!table_.IsServerTable() && level_ != kFirstLevel) return;
  std::vector<const RangeItem*> best;
  std::vector<size_t> numbers;
  for (size_t number = 0; number < table_.GetIndexCount(); ++number) {
    std::vector<const RangeItem*> leading = LeadingItems(*table_.GetIndex(number), items);
    if (leading.size() <= best.size()) continue;
    best = std::move(leading);
    if (!table_.IsServerTable()) numbers.clear();
    numbers.push_back(number);
  }
  if (best.empty()) return;
  SetKeyRanges(best);
  // A table that is looked up needs the indexes of its link.
  if (!IsBuiltFromLink()) index_numbers_ = std::move(numbers);
}

void PhysDbRangeRequest::UseChosenIndex(size_t index_number) {
  if (level_ == kFirstLevel && index_number < table_.GetIndexCount()) index_numbers_ = {index_number};
}

void PhysDbRangeRequest::SetKeyRanges(std::span<const RangeItem* const> items) {
  std::vector<FieldRangeRecord> records;
  for (const RangeItem* item : items) records.push_back(MakeRangeRecord(*item));
  key_ranges_ = std::move(records);
}

void PhysDbRangeRequest::AppendKeyRanges(std::vector<TableRangeRecord>& records) const {
  for (const FieldRangeRecord& field : key_ranges_) records.push_back({&table_, field});
}

}  // namespace dictdriver
