/*
 * Owns the designer's tables in a std::list, whose elements keep their addresses, and orders them
 * through three vectors of pointers: as inserted, by name and by alias. Insertion and removal keep
 * all of these in step. A table with a use count above zero can't be removed, so the links
 * attached to it keep a valid pointer.
 */
#include "physdb/connection/designer/table_list.h"

#include <algorithm>

#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

void InsertSorted(DesignerTableList::Members& members, DesignerTable& table,
                  TextView (DesignerTable::*key)() const) {
  const auto precedes = [](TextView a, TextView b) { return CompareTextNoCase(a, b) < 0; };
  // Equal keys go after those already there, so "orders" follows an earlier "Orders". The search
  // needs the members sorted by the same key, which holds as long as names and aliases don't
  // change while listed.
  members.insert(std::ranges::upper_bound(members, (table.*key)(), precedes, key), &table);
}

}  // namespace

DesignerTableEntry::DesignerTableEntry(uint32_t id, std::span<const uint16_t> field_numbers,
                                       std::span<const PhysDbFieldDef> source)
    : CSObjectWithID(id) {
  for (const uint16_t number : field_numbers) {
    // Stores pointers into the source, which therefore has to outlive the entry. With 3 fields,
    // number 3 is passed over.
    if (number < source.size()) fields_.Add(&source[number]);
  }
}

DesignerTable::DesignerTable(const PhysDbTableDef& definition) : definition_(definition) {
  for (const PhysDbIndexDef& index : definition.indexes) {
    // The size before the insertion serves as the id, so the first index gets 0 and the second 1.
    entries_.emplace_back(static_cast<uint32_t>(entries_.size()), index.field_numbers, definition.fields);
  }
}

DesignerTableList::DesignerTableList(const PhysDbDefinitionSet& owner) : owner_(owner) {
  for (const PhysDbTableDef& definition : owner.GetTables()) Insert(definition);
}

DesignerTable& DesignerTableList::Insert(const PhysDbTableDef& definition) {
  DesignerTable& table = tables_.emplace_back(definition);
  unsorted_.push_back(&table);
  InsertSorted(by_name_, table, &DesignerTable::GetName);
  InsertSorted(by_alias_, table, &DesignerTable::GetAlias);
  return table;
}

bool DesignerTableList::Remove(const DesignerTable& member) {
  if (member.GetUseCount() > 0) return false;
  for (Members* members : {&unsorted_, &by_name_, &by_alias_}) std::erase(*members, &member);
  // Compares addresses, as two tables may have equal definitions. The reference `member` is
  // dangling after this.
  tables_.remove_if([address = &member](const DesignerTable& table) { return &table == address; });
  return true;
}

bool DesignerTableList::RemoveAll() {
  const auto is_unused = [](const DesignerTable* table) { return table->GetUseCount() == 0; };
  // The vectors come first, because the test reads each table through its pointer. Tables in use
  // stay in all lists, and the result is then false.
  for (Members* members : {&unsorted_, &by_name_, &by_alias_}) std::erase_if(*members, is_unused);
  tables_.remove_if([&](const DesignerTable& table) { return is_unused(&table); });
  return tables_.empty();
}

const DesignerTableList::Members& DesignerTableList::GetListToShow(const DatabaseOptions& options) const {
  if (!options.sort_table_names) return unsorted_;
  return options.display_db_field_by == FieldDisplay::kDescription ? by_alias_ : by_name_;
}

CString DesignerTableList::Join(const DatabaseOptions& options, TextView separator) const {
  CString text;
  // The options decide the order only: even a list sorted by name yields aliases.
  for (const DesignerTable* table : GetListToShow(options)) {
    if (!text.empty()) text += separator;
    text += table->GetAlias();
  }
  return text;
}

}  // namespace dictdriver
