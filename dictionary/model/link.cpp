/*
 * Keeps a join between two tables, with each side's key held as a list of parts and a declared
 * count. A list shorter than its count has yet to be loaded, and Open calls LoadKeys when either
 * side is in that state. Replacing a table empties its side's list, since the parts belonged to
 * the old table. Changes to tables, codes, help text or whole lists are passed on to the owning
 * view as a modification.
 */
#include "dictionary/model/link.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "platform/contracts/metadata.h"

namespace dictdriver {
namespace {

TextView NameOf(const DictionaryTable* table) { return table ? table->GetName() : TextView(); }

}  // namespace

template <typename T>
std::optional<size_t> DictionaryLink::KeyParts<T>::IndexOf(const T* item) const {
  const auto found = std::find(items.begin(), items.end(), item);
  if (found == items.end()) return std::nullopt;
  return found - items.begin();
}

template <typename T>
void DictionaryLink::KeyParts<T>::Add(T& item) {
  items.push_back(&item);
  // The count rises only when the list outgrows it: 2 of 2 becomes 3 of 3, while 0 of 3 becomes 1
  // of 3 and still counts as incomplete.
  if (items.size() > declared_count) ++declared_count;
}

template <typename T>
void DictionaryLink::KeyParts<T>::Remove(const T* item) {
  const std::optional<size_t> position = IndexOf(item);
  if (!position) return;
  items.erase(items.begin() + *position);
  // Lowered together with the list, so that 3 of 3 becomes 2 of 2 and the removal does not make
  // the key look unloaded. The check keeps the unsigned count from wrapping below 0.
  if (declared_count > 0) --declared_count;
}

DictionaryLink::DictionaryLink(DictionaryView& owner, uint32_t id, DictionaryTable* from_table,
                               DictionaryTable* to_table, FieldList from_fields, IndexList to_indexes,
                               LinkCodes codes)
    : CSObjectWithID(owner.GetDictionary().IDOrNext(id)),
      owner_(owner),
      from_table_(from_table),
      to_table_(to_table),
      from_fields_{std::move(from_fields)},
      to_indexes_{std::move(to_indexes)},
      codes_(codes) {}

DictionaryLink::DictionaryLink(DictionaryView& owner, uint32_t id, const DictionaryLink& other)
    : DictionaryLink(owner, id, other.from_table_, other.to_table_, {}, {}, other.codes_) {
  // The lists are copied whole, after delegating with empty ones, because the other constructor
  // takes items alone and would lose the declared counts. The open count is not copied and starts
  // at 0.
  from_fields_ = other.from_fields_;
  to_indexes_ = other.to_indexes_;
  help_text_ = other.help_text_;
}

DictionaryLink::~DictionaryLink() = default;

bool DictionaryLink::Open() {
  if (!HasBothTables()) return false;
  for (DictionaryTable* table : {from_table_, to_table_}) {
    // A table without a physical table, or whose physical table has a location file, is not tried
    // here. For the others the ScopedOpen is a temporary that ends with the condition, so it tests
    // the opening without holding it.
    const PhysDbTable* source = table->GetPhysicalTable();
    if (source && !source->HasLocationFile() && !ScopedOpen(*table)) return false;
  }
  if (!(from_fields_.IsComplete() && to_indexes_.IsComplete()) && !LoadKeys()) return false;
  // Reached only on success, so a failed Open needs no Close.
  ++open_count_;
  return true;
}

// After two opens, Close answers 1, then 0, and stays at 0 if called again. The key lists are
// kept, so a later Open can use them without loading.
uint32_t DictionaryLink::Close() { return open_count_ > 0 ? --open_count_ : 0; }

CString DictionaryLink::GetName() const {
  // A missing table contributes empty text, so a link without a from table is named "--->" and the
  // to table's name.
  return CString(NameOf(from_table_)).append(u"--->").append(NameOf(to_table_));
}

void DictionaryLink::SetHelpText(TextView text) {
  help_text_ = text;
  SetModified();
}

void DictionaryLink::SetModified() { owner_.SetModified(); }

PhysDbTable* DictionaryLink::GetFromPhysicalTable() const {
  return from_table_ ? from_table_->GetPhysicalTable() : nullptr;
}

PhysDbTable* DictionaryLink::GetToPhysicalTable() const {
  return to_table_ ? to_table_->GetPhysicalTable() : nullptr;
}

void DictionaryLink::SetFromTable(DictionaryTable* table) {
  from_table_ = table;
  ClearFromFields();
  SetModified();
}

void DictionaryLink::SetToTable(DictionaryTable* table) {
  to_table_ = table;
  ClearToIndexes();
  SetModified();
}

void DictionaryLink::SetLookupType(uint16_t lookup_type) {
  codes_.lookup_type = lookup_type;
  SetModified();
}

void DictionaryLink::SetPartMatch(uint16_t part_match) {
  codes_.part_match = part_match;
  SetModified();
}

void DictionaryLink::SetJoinType(uint16_t join_type) {
  codes_.join_type = join_type;
  SetModified();
}

std::optional<size_t> DictionaryLink::IndexOfFromField(const DictionaryField* field) const {
  return from_fields_.IndexOf(field);
}

void DictionaryLink::SetFromFieldList(FieldList fields) {
  // Assigning the whole struct also resets the declared count to 0, so the new list counts as
  // complete whatever its length and does not itself cause a load.
  from_fields_ = {std::move(fields)};
  SetModified();
}

void DictionaryLink::AddFromField(DictionaryField& field) { from_fields_.Add(field); }

void DictionaryLink::RemoveFromField(const DictionaryField* field) { from_fields_.Remove(field); }

std::optional<size_t> DictionaryLink::IndexOfToIndex(const PhysDbIndex* index) const {
  return to_indexes_.IndexOf(index);
}

void DictionaryLink::SetToIndexList(IndexList indexes) {
  to_indexes_ = {std::move(indexes)};
  SetModified();
}

void DictionaryLink::AddToIndex(PhysDbIndex& index) { to_indexes_.Add(index); }

void DictionaryLink::RemoveToIndex(const PhysDbIndex* index) { to_indexes_.Remove(index); }

}  // namespace dictdriver
