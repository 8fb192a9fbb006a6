#include "driver/catalogue/catalogue.h"

#include <optional>
#include <utility>
#include <vector>

#include "dictionary/model/formula_field.h"
#include "dictionary/model/view.h"
#include "driver/errors/failure.h"
#include "driver/errors/thread_error.h"

namespace dictdriver::driver {
namespace {

// Only hosts give these two a meaning.
constexpr DbValueType kHostDefinedType{250};
constexpr uint32_t kForeignKeyValue16 = 512;

Owned<DbTableInfo> DescribeTable(const DictionaryTable& table) {
  Owned<DbTableInfo> info = NewRecord<DbTableInfo>();
  for (const auto name : {&DbTableInfo::name, &DbTableInfo::lookupName, &DbTableInfo::secondaryName}) {
    SetText((*info).*name, table.GetName());
  }
  SetText(info->description, table.GetHelpText());
  info->kind = DB_TABLE_OF_VIEW;
  info->flagB = true;
  return info;
}

DbValueType CatalogueType(DbValueType type) {
  if (type == DB_TYPE_TRANSIENT_STRING) return DB_TYPE_LONG_STRING;
  const bool known = type <= DB_TYPE_DATE_TIME || type == kHostDefinedType || type == DB_TYPE_NONE;
  return known ? type : DB_TYPE_STRING;
}

Owned<DbFieldInfo> DescribeField(DictionaryField& field, const DbTableInfo& table, TextView language) {
  Owned<DbFieldInfo> info = NewRecord<DbFieldInfo>();
  info->table = &table;
  SetText(info->name, field.GetName());
  SetText(info->description, field.GetHelpText());

  const DictionaryField* source = &field;
  if (DictionaryFormulaField* shown = AsFormulaField(&field)) {
    DictionaryFormulaField& formula = Required(shown->FindColumn());
    if (Failed(formula.Compile())) {
      std::optional<CString> place = DescribeErrorPlace();
      throw Failure::Explained(
          DB_FAILED, DescribeUncompiledFormula(field.GetTable()->GetName(), formula.GetName(), language),
          std::move(place));
    }
    info->fieldKind = DB_FIELD_FORMULA;
    SetText(info->formulaText, formula.GetFormulaText());
    source = &formula;
  }
  info->valueType = CatalogueType(source->GetValueType());
  info->valueSize = source->GetValueSize();
  if (info->valueType == DB_TYPE_STRING) info->valueSize *= sizeof(char16_t);
  return info;
}

template <typename Fields>
std::vector<DictionaryFormulaField*> FormulaColumnsOf(const Fields& fields) {
  std::vector<DictionaryFormulaField*> columns;
  for (const auto& field : fields) {
    DictionaryFormulaField* formula = AsFormulaField(&*field);
    if (formula && formula->FindColumn()) columns.push_back(formula->FindColumn());
  }
  return columns;
}

}  // namespace

RecordList<DbTableInfo> FetchTableList(const DictionaryView& view) {
  RecordList<DbTableInfo> tables;
  for (const auto& table : view.GetTableList()) tables.Add(DescribeTable(*table));
  Require(tables.size() > 0);
  return tables;
}

Owned<DbTableInfo> FetchTableInfo(const DictionaryView& view, TextView table_name) {
  return DescribeTable(Required(view.FindTableByName(table_name)));
}

RecordList<DbFieldInfo> FetchTableFields(const DictionaryView& view, const DbTableInfo& table,
                                         TextView language) {
  DictionaryTable& found = Required(view.FindTableByName(ViewOf(Member(&table, &DbTableInfo::name))));
  const ScopedOpen loaded(found);
  if (!loaded) throw UnopenedTableFailure(found, language);
  // Formulas that the table's formulas share are compiled once.
  FormulaCompileRequest request(view);
  request.CompileTopmostFirst(FormulaColumnsOf(found.GetLoadedFields()));
  RecordList<DbFieldInfo> fields;
  for (const auto& field : found.GetLoadedFields()) fields.Add(DescribeField(*field, table, language));
  Require(fields.size() > 0);
  return fields;
}

RecordList<DbForeignKeyInfo> FetchForeignKeys(const DbTableInfo* first, const DbTableInfo* second) {
  const TextView first_name = ViewOf(Member(first, &DbTableInfo::lookupName));
  const TextView second_name = ViewOf(Member(second, &DbTableInfo::lookupName));
  Owned<DbForeignKeyInfo> key = NewRecord<DbForeignKeyInfo>();
  SetText(key->firstTable, first_name);
  SetText(key->secondTable, second_name);
  SetText(key->link->firstTable, second_name);
  SetText(key->link->secondTable, first_name);
  key->value16 = kForeignKeyValue16;
  RecordList<DbForeignKeyInfo> keys;
  keys.Add(std::move(key));
  return keys;
}

}  // namespace dictdriver::driver
