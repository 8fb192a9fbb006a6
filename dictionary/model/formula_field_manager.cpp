/*
 * Keeps each formula as a pair: a definition in a list, and a column in the formulas table that
 * the definition is bound to. Records from the dictionary's tables or from a stream both pass
 * through LoadFormula, after which the physical tables are loaded; writing keeps the same order.
 * Lookups go through indexes over the definitions that have to be cleared when names or the list
 * change. When fields leave, the Forget methods drop them from the resolved fields and discard
 * compiled formulas that name them, as both hold bare pointers.
 */
#include "dictionary/model/formula_field_manager.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/storage/model_allowance.h"
#include "dictionary/storage/table_schemas.h"
#include "physdb/schema/table_use.h"
#include "tolib/ansi_text.h"
#include "tolib/messages.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

constexpr MessageId kFormulasTableName = 17115;
constexpr MessageId kFormulasTableHelpText = 17116;

constexpr TextView kFormulaTextColumn = u"FormText";

// A dictionary file holds no longer texts, and the copy in logon data, which may hold anything, is held to
// the same. A text that does not fit is refused, as the file's reader refuses it, rather than cut: a formula
// that has lost its end could compile to something else.
bool FitsFormulaTextColumn(TextView text) {
  // The limit is taken from the table schema, and a schema without the column refuses every text.
  // The length is measured after conversion, in bytes: a column of 10 bytes takes at most 9 bytes
  // of text.
  const std::span<const ColumnSchema> columns = GetTableSchema(TableId::kFormulas).columns;
  const auto column = std::ranges::find(columns, kFormulaTextColumn, &ColumnSchema::name);
  return column != columns.end() && ConvertWideToAnsi(text).size() < column->bytes;  // with the terminator
}

// Must read the texts in the order in which WriteFormula writes them. A failure stops the chain
// and can leave the record partly filled.
bool ReadFormula(CSRecordStream& stream, FormulaRecord& record) {
  return ReadModelText(stream, Tag::kFormulaName, record.formula_name) &&
         ReadModelText(stream, Tag::kFormulaText, record.formula_text) &&
         FitsFormulaTextColumn(record.formula_text) &&
         ReadModelText(stream, Tag::kFieldName, record.field_name) &&
         ReadModelText(stream, Tag::kFieldHelpText, record.help_text);
}

// Needs a bound column, which AddFormula gives to each definition. The visible name and help text
// come from the column, the formula's name and text from the definition.
bool WriteFormula(CSRecordStream& stream, const DictionaryFormulaField& definition) {
  const DictionaryFormulaField& column = *definition.GetBoundColumn();
  return WriteModelText(stream, Tag::kFormulaName, definition.GetName()) &&
         WriteModelText(stream, Tag::kFormulaText, definition.GetFormulaText()) &&
         WriteModelText(stream, Tag::kFieldName, column.GetName()) &&
         WriteModelText(stream, Tag::kFieldHelpText, column.GetHelpText());
}

}  // namespace

FormulaFieldManager::FormulaFieldManager(DictionaryViewBinding& data_source, DictionaryView& default_view)
    : FieldManager(data_source),
      formulas_table_(default_view, kProvisionalID,
                      FormatMessageAlloc(kFormulasTableName).value_or(u"Formulas"),
                      LoadFormattedMessage(kFormulasTableHelpText)) {}

// The visible name wins over the formula's own. With formula "F1" shown as column "Total", both
// names find that column, unless another column is itself called "F1".
DictionaryFormulaField* FormulaFieldManager::FindColumn(TextView name) const {
  if (DictionaryFormulaField* column = AsFormulaField(formulas_table_.FindFieldByName(name))) return column;
  const DictionaryFormulaField* definition = FindFormulaByName(name);
  return definition ? definition->GetBoundColumn() : nullptr;
}

// A column's own name will do only if FindColumn leads back to this very column. When two columns
// are called "Total", the one that is not found gets its formula's name instead. The reference
// points into the column or the definition and lasts no longer than that object.
const CString& FormulaFieldManager::GetDistinctName(const DictionaryFormulaField& column) const {
  if (FindColumn(column.GetName()) == &column) return column.GetName();
  const DictionaryFormulaField* definition = definitions_by_column_.Find(
      definitions_, &column, [](const DictionaryFormulaField& other) { return other.GetBoundColumn(); });
  return definition ? definition->GetName() : column.GetName();
}

DictionaryFormulaField* FormulaFieldManager::FindFormulaByName(TextView name) const {
  return definitions_by_name_.Find(definitions_, name);
}

// The base walks the resolved fields; this walks the definitions, so formulas that nothing has
// looked up yet are visited too.
bool FormulaFieldManager::ForEachFormulaField(const FieldVisitor& visit) const {
  return std::ranges::all_of(definitions_, [&](const auto& definition) { return visit(*definition); });
}

// The index by column can stay, since a new name does not change which column a definition is
// bound to.
void FormulaFieldManager::OnFormulaRenamed() noexcept {
  definitions_by_name_.Clear();
  ForgetCompileFailures();
}

// The definition borrows the column, so it is bound before the move hands the column to the table.
// Although both are made with the formulas table, only the column is added to it.
DictionaryFormulaField& FormulaFieldManager::AddFormula(TextView formula_name, TextView column_name) {
  ForgetCompileFailures();
  auto definition = std::make_unique<DictionaryFormulaField>(formulas_table_, kProvisionalID, formula_name);
  auto column = std::make_unique<DictionaryFormulaField>(formulas_table_, kProvisionalID, column_name);
  definition->BindColumn(column.get());
  formulas_table_.AddField(std::move(column));
  return definitions_.Add(std::move(definition));
}

bool FormulaFieldManager::LoadFormula(const FormulaRecord& record) {
  // The read paid for the definition. Its column is a second object with a copy of the texts, made without
  // a read, and each of the two has a formula host.
  const size_t cost = CostOfObject<DictionaryFormulaField>(record.field_name, record.field_name,
                                                           record.formula_text, record.help_text) +
                      2 * sizeof(DictionaryFormulaHost);
  // Charged before anything is made or changed, so a refusal leaves the formulas as they were.
  if (!GetDataSource().GetDictionary().ChargeModel(cost)) return false;
  // A record whose formula name is already known updates the present pair, so pointers to its
  // column stay good. Of two records with one formula name, the later one's texts remain.
  DictionaryFormulaField* definition = FindFormulaByName(record.formula_name);
  if (!definition) definition = &AddFormula(record.formula_name, record.field_name);
  definition->SetFormulaText(record.formula_text);

  DictionaryFormulaField& column = *definition->GetBoundColumn();
  column.SetName(record.field_name);
  column.SetHelpText(record.help_text);
  // Both objects need the text: views run the column, while WriteFormula saves the definition's.
  column.SetFormulaText(record.formula_text);
  return true;
}

// The predicate looks into the fields, so this must run while the leaving ones still exist.
// Definitions and columns each have a host and are both searched. Only references that a formula
// names directly are tested.
template <typename Predicate>
void FormulaFieldManager::ForgetFields(Predicate is_leaving) noexcept {
  ForgetResolvedFields(is_leaving);
  const auto forget_in = [&](DictionaryField& field) {
    const DictionaryFormulaField* formula = AsFormulaField(&field);
    if (!formula) return;
    DictionaryFormulaHost& host = formula->GetFormulaHost();
    if (std::ranges::any_of(host.GetReferencedFields(), [&](auto* named) { return is_leaving(*named); })) {
      host.DiscardWithReferences();
    }
  };
  for (const auto& definition : definitions_) forget_in(*definition);
  for (const auto& column : formulas_table_.GetLoadedFields()) forget_in(*column);
}

void FormulaFieldManager::ForgetField(const DictionaryField& field) noexcept {
  ForgetFields([&](const DictionaryField& other) { return &other == &field; });
}

// Matches by the field's table pointer, so it has to be called before the fields are detached or
// moved.
void FormulaFieldManager::ForgetFieldsOf(const DictionaryTable& table) noexcept {
  ForgetFields([&](const DictionaryField& field) { return field.GetTable() == &table; });
}

// The stored field entry gives the id of the owning table, and the field is then looked up in that
// table. Null if either step finds nothing.
PhysDbField* FormulaFieldManager::FindPhysicalFieldByID(uint32_t id) const {
  Dictionary& dictionary = GetDataSource().GetDictionary();
  const auto entry = dictionary.GetTables().GetPhysicalTableFieldsTable().Find(id, kTagByMember);
  if (!entry) return nullptr;
  const PhysicalTableUse table(dictionary.GetPhysicalTableList().FindTableByID(entry->owner_id));
  return table ? table->FindFieldByID(id) : nullptr;
}

PhysDbField* FormulaFieldManager::FindPhysicalFieldByName(TextView table_name, TextView field_name) const {
  const PhysicalTableUse table(
      GetDataSource().GetDictionary().GetPhysicalTableList().FindTableByName(table_name));
  return table ? table->FindFieldByName(field_name) : nullptr;
}

DictionaryTable* FormulaFieldManager::FindViewTableByPhysicalTableID(uint32_t id) const {
  return GetDataSource().GetView().FindTableByPhysicalTableID(id);
}

// Goes through the default view, so a physical table that no table of that view shows is not
// found.
PhysDbTable* FormulaFieldManager::FindPhysicalTableByID(uint32_t id) const {
  const DictionaryTable* table = FindViewTableByPhysicalTableID(id);
  return table ? table->GetPhysicalTable() : nullptr;
}

// The physical tables are loaded only when the walk over the formulas has succeeded.
bool FormulaFieldManager::LoadFromDictionary() {
  Dictionary& dictionary = GetDataSource().GetDictionary();
  // Row by row: rows that share a memo block would each hold a copy of its text.
  return dictionary.GetTables().GetFormulasTable().ForEach([&](const FormulaRecord& record) {
    return LoadFormula(record);
  }) && dictionary.GetPhysicalTableList().LoadFromDictionary();
}

// No count precedes the formulas: the run ends at the first other tag, which is only peeked at and
// so left for the physical tables. A stream without formulas is valid.
bool FormulaFieldManager::ReadFromStream(CSRecordStream& stream) {
  while (PeekModelTag(stream) == Tag::kFormulaName) {
    FormulaRecord record;
    if (!ReadFormula(stream, record) || !LoadFormula(record)) return false;
  }
  return GetDataSource().GetDictionary().GetPhysicalTableList().ReadFromStream(stream);
}

bool FormulaFieldManager::WriteToStream(CSRecordStream& stream) const {
  Dictionary& dictionary = GetDataSource().GetDictionary();
  const bool only_marked = dictionary.GetFlag();
  for (const auto& definition : definitions_) {
    // The mark is read from the definition, not from its column. In a restricted save, a
    // definition of kind 0 is left out, and the physical tables are given the same restriction.
    if (only_marked && definition->GetKind() == 0) continue;
    if (!WriteFormula(stream, *definition)) return false;
  }
  return dictionary.GetPhysicalTableList().WriteToStream(stream, only_marked);
}

}  // namespace dictdriver
