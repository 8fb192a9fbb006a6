// A link's way out of the dictionary's own tables, and the lazy load of its keys.
#include <utility>

#include "dictionary/model/dictionary.h"

namespace dictdriver {
namespace {

// What `resolve` makes of the link's first `count` rows. A part that is missing would pair the wrong fields,
// so it spoils the whole key.
template <typename Part, typename Row, typename Resolve>
std::optional<std::vector<Part*>> LoadKeyParts(Dictionary& dictionary, RecordTable<Row> rows,
                                               uint32_t link_id, size_t count, Resolve resolve) {
  // Held until the function returns, because the rows are read while it is open.
  const FieldTablesScope scope(dictionary.GetTables());
  if (!scope.IsOpen()) return std::nullopt;
  std::vector<Part*> parts;
  for (const Row& row : rows.ReadGroup(link_id, count)) {
    parts.push_back(resolve(row));
    // Stops at the first part that cannot be resolved, and the parts found so far are dropped with
    // the local list.
    if (!parts.back()) return std::nullopt;
  }
  // Too few rows fail as well: a declared count of 3 with 2 rows gives no key. A count of 0 with
  // no rows gives an empty list, which is a success.
  if (parts.size() < count) return std::nullopt;
  return parts;
}

// A formula that does not compile is the concern of whoever runs it, and does not fail the link.
DictionaryField* FindAndCompileColumn(const FormulaFieldManager& manager, TextView name) {
  // Without an environment there is no column to find, and the null answer makes LoadKeyParts give
  // up the key.
  DictionaryFormulaField* column = manager.GetEnvironment() ? manager.FindColumn(name) : nullptr;
  if (column) column->Compile();
  return column;
}

}  // namespace

void DictionaryLink::LoadFromLinkRecord(const LinkRecord& record) {
  SetID(record.id);
  help_text_ = record.help_text;
  FormulaFieldManager& manager = owner_.GetFormulaFieldManager();
  from_table_ = manager.FindViewTableByPhysicalTableID(record.from_physical_table_id);
  // An unknown from table falls back to the "Formulas" table, but an unknown to table stays null,
  // and Open then fails.
  if (!from_table_) from_table_ = &manager.GetFormulasTable();
  to_table_ = manager.FindViewTableByPhysicalTableID(record.to_physical_table_id);
  codes_ = {record.lookup_type, record.part_match, record.join_type};
  // Only the counts are set. With 2 declared fields and none listed the side is incomplete, which
  // makes the first Open load the keys.
  from_fields_.declared_count = record.from_field_count;
  to_indexes_.declared_count = record.index_count;
}

// Both tables must be set, as they are dereferenced here; Open checks that first. Both sides are
// loaded again even if one was complete.
bool DictionaryLink::LoadKeys() {
  from_fields_.items.clear();
  to_indexes_.items.clear();
  // This and the one below stay in scope until the return, so they cover the lookups of fields and
  // indexes in the loaders.
  const ScopedOpen from(*from_table_);
  if (!from) return false;
  const ScopedOpen to(*to_table_);
  if (!to) return false;

  std::optional<FieldList> fields = component_ ? LoadFromFieldsFromComponent() : LoadFromFieldsFromTables();
  if (!fields) return false;
  std::optional<IndexList> indexes = component_ ? LoadToIndexesFromComponent() : LoadToIndexesFromTables();
  if (!indexes) return false;
  // Stored only once both sides have loaded, so a failure on either leaves both lists empty, not
  // one side filled.
  from_fields_.items = std::move(*fields);
  to_indexes_.items = std::move(*indexes);
  return true;
}

std::optional<DictionaryLink::FieldList> DictionaryLink::LoadFromFieldsFromTables() const {
  Dictionary& dictionary = owner_.GetDictionary();
  const auto resolve = [&](const LinkFieldRecord& row) {
    // A physical field id of 0 marks a row that names a formula, which is looked up by name and
    // compiled.
    return row.physical_field_id != 0
               ? from_table_->FindFieldByPhysicalFieldID(row.physical_field_id)
               : FindAndCompileColumn(owner_.GetFormulaFieldManager(), row.formula_name);
  };
  return LoadKeyParts<DictionaryField>(dictionary, dictionary.GetTables().GetLinkFieldsTable(), GetID(),
                                       from_fields_.declared_count, resolve);
}

std::optional<DictionaryLink::IndexList> DictionaryLink::LoadToIndexesFromTables() const {
  Dictionary& dictionary = owner_.GetDictionary();
  const PhysDbTable* target = GetToPhysicalTable();
  const auto resolve = [&](const MemberRecord& row) {
    // Without a physical table each row resolves to null, so a link that declares indexes fails to
    // load.
    return target ? target->FindIndexByID(row.member_id) : nullptr;
  };
  return LoadKeyParts<PhysDbIndex>(dictionary, dictionary.GetTables().GetLinkIndexesTable(), GetID(),
                                   to_indexes_.declared_count, resolve);
}

}  // namespace dictdriver
