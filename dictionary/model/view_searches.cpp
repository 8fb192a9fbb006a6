// What a designer asks of a view. The driver itself finds fields by name only.
#include <algorithm>
#include <unordered_set>

#include "dictionary/model/database_field.h"
#include "dictionary/model/dictionary.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

// The first field that `search` finds in a table that can be opened.
template <typename Search>
DictionaryField* SearchTables(const OwnedList<DictionaryTable>& tables, Search search) {
  for (const auto& table : tables) {
    // The ScopedOpen temporary is destroyed at the end of this condition, so the search below runs
    // after its destructor and sees the fields that the table still holds then. A table that does
    // not open is skipped and does not end the search.
    if (!ScopedOpen(*table)) continue;
    if (DictionaryField* field = search(*table)) return field;
  }
  return nullptr;
}

// The vector keeps the order and the set only answers whether a source was met before: sources A,
// B, A, null give A, B. No table is opened here, so one whose fields have not been loaded adds
// nothing.
template <typename Predicate>
std::vector<PhysDbTable*> CollectSources(const OwnedList<DictionaryTable>& tables, Predicate counts) {
  std::vector<PhysDbTable*> sources;
  std::unordered_set<const PhysDbTable*> seen;
  for (const auto& table : tables) {
    for (const auto& field : table->GetLoadedFields()) {
      PhysDbTable* source = counts(*field) ? field->GetSourceTable() : nullptr;
      if (source && seen.insert(source).second) sources.push_back(source);
    }
  }
  return sources;
}

}  // namespace

DictionaryField* DictionaryView::FindFieldByID(uint32_t field_id, uint32_t table_id) const {
  // Zero stands for no particular table. An id that the view does not know also falls through to
  // the search of all tables.
  if (DictionaryTable* table = table_id != 0 ? FindTableByID(table_id) : nullptr) {
    // Here the temporary lives until the whole return expression is done, so the table is still
    // held open during the find. A field missing from the named table gives null; the other tables
    // are not tried.
    return ScopedOpen(*table) ? table->FindFieldByID(field_id) : nullptr;
  }
  return SearchTables(tables_, [&](const DictionaryTable& table) { return table.FindFieldByID(field_id); });
}

DictionaryField* DictionaryView::FindMatchingField(const DictionaryField& field) const {
  // A namesake wins over a field with the same source, even if the latter comes earlier in the
  // view.
  if (DictionaryField* namesake = FindFieldByQualifiedName(field.GetQualifiedName())) return namesake;
  const CString source_name = field.DupSourceName();
  return SearchTables(tables_, [&](const DictionaryTable& table) {
    // The loaded fields are enough, because SearchTables has opened the table before it calls
    // this.
    return table.GetLoadedFields().FindIf(
        [&](const DictionaryField& other) { return CompareText(other.DupSourceName(), source_name) == 0; });
  });
}

std::unique_ptr<DictionaryField> DictionaryView::CreateDetachedField(uint32_t id) {
  return std::make_unique<DictionaryDatabaseField>(id,
                                                   std::make_unique<PhysDbField>(nullptr, kProvisionalID));
}

void DictionaryView::DeleteDetachedField(std::unique_ptr<DictionaryField>& field) {
  // A field that belongs to a table is left alone and the caller's pointer stays set. Null is
  // accepted.
  if (field && IsDetachedField(*field)) field.reset();
}

std::vector<PhysDbTable*> DictionaryView::CollectPhysicalTables() const {
  return CollectSources(tables_, [](const DictionaryField& field) { return field.IsDatabaseField(); });
}

std::vector<PhysDbTable*> DictionaryView::CollectFieldPhysicalTables() const {
  return CollectSources(tables_, [](const DictionaryField&) { return true; });
}

size_t DictionaryView::CountParallelLinks(const DictionaryLink& link) const {
  // All links from the same table, less those that lead to another one. With A-B, A-B and A-C in
  // the view, a link A-B gives 3 - 1 = 2. The second count covers a subset of the first, so the
  // difference cannot wrap below zero.
  return CountLinksFromTable(link, true) - CountLinksFromTable(link, false);
}

size_t DictionaryView::CountLinksFromTable(const DictionaryLink& link, bool include_same_to_table) const {
  return std::ranges::count_if(links_, [&](const auto& other) {
    return other->GetFromTable() == link.GetFromTable() &&
           (include_same_to_table || other->GetToTable() != link.GetToTable());
  });
}

void DictionaryView::MakeLocationsRelative() {
  const FilePath* path = dictionary_.GetFilePath();
  // Without a path there is no directory to relate to, and the locations stay as they are.
  if (!path) return;
  for (const auto& query : queries_) query->MakeLocationRelative(path->GetDirectory());
  for (const auto& graphic : graphics_) graphic->MakeLocationRelative(path->GetDirectory());
}

}  // namespace dictdriver
