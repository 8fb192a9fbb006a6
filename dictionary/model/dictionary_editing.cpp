// What a designer does with a whole dictionary. The driver itself changes none.
#include <algorithm>

#include "dictionary/model/dictionary.h"

namespace dictdriver {
namespace {

bool DrawsOn(const DictionaryTable& table, const PhysDbTable* source) {
  return table.GetPhysicalTable() == source ||
         table.GetLoadedFields().FindIf([&](const DictionaryField& field) {
           return field.IsDatabaseField() && field.GetSourceTable() == source;
         });
}

// Whether anything in the view, other than the table itself, points at the table or into its physical table.
bool Needs(const DictionaryView& view, const DictionaryTable& table) {
  const auto shares_source = [&](const DictionaryTable& other) {
    return &other != &table && DrawsOn(other, table.GetPhysicalTable());
  };
  const auto joins = [&](const DictionaryLink& link) {
    return link.GetFromTable() == &table || link.GetToTable() == &table;
  };
  return view.GetTableList().FindIf(shares_source) || view.GetLinkList().FindIf(joins);
}

}  // namespace

bool Dictionary::DeleteTable(const DictionaryTable& table) {
  const PhysDbTable* source = table.GetPhysicalTable();
  if (!source || Needs(binding_.GetView(), table) ||
      views_.FindIf([&](const DictionaryView& view) { return Needs(view, table); })) {
    return false;
  }
  if (!binding_.GetView().RemoveTable(&table)) return false;
  physical_tables_.RemoveTable(source);
  return true;
}

void Dictionary::RebasePaths() {
  physical_tables_.MakeTablePathsRelative();
  for (const auto& view : views_) view->MakeLocationsRelative();
}

}  // namespace dictdriver
