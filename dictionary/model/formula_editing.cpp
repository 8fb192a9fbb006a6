// What a designer does with a dictionary's formulas. The driver itself only loads and runs them.
#include <algorithm>

#include "dictionary/model/dictionary.h"

namespace dictdriver {
namespace {

// Must run while the column is still to be withdrawn from its table: afterwards, fields and links
// would keep a bare pointer to it. Only loaded fields are visited.
void WithdrawColumn(const DictionaryView& view, const DictionaryFormulaField* column) {
  for (const auto& table : view.GetTableList()) {
    for (const auto& field : table->GetLoadedFields()) {
      DictionaryFormulaField* formula = AsFormulaField(field.get());
      if (formula && formula->GetBoundColumn() == column) formula->BindColumn(nullptr);
    }
  }
  // A link may hold the column more than once, so it is removed until the link no longer finds it.
  for (const auto& link : view.GetLinkList()) {
    while (link->IndexOfFromField(column)) link->RemoveFromField(column);
  }
}

}  // namespace

// One request spans both passes, so that the second need not repeat what the first compiled,
// unless a failure has ended the request. The answer comes from the second pass, which stops at
// the first failure; with no definitions it is true.
bool FormulaFieldManager::CompileAll() {
  FormulaCompileRequest request(GetEnvironment());
  std::vector<DictionaryFormulaField*> columns;
  for (const auto& definition : definitions_) {
    if (DictionaryFormulaField* column = definition->FindColumn()) columns.push_back(column);
  }
  request.CompileTopmostFirst(columns);
  return std::ranges::none_of(definitions_,
                              [](const auto& definition) { return Failed(definition->Compile()); });
}

// The flag is true only for a new formula. The name is tried as a column's, such as
// "Formulas.Total" for "Total", and then as a formula's own name. A new formula gives both of its
// objects this name and no text yet.
FormulaFieldManager::CreatedFormula FormulaFieldManager::CreateFormulaField(TextView name) {
  if (DictionaryField* field = FindFieldByQualifiedName((formulas_table_.GetName() + u'.').append(name))) {
    DictionaryFormulaField* formula = AsFormulaField(field);
    return {formula ? formula->FindColumn() : nullptr, false};
  }
  if (const DictionaryFormulaField* definition = FindFormulaByName(name)) {
    return {definition->GetBoundColumn(), false};
  }
  return {AddFormula(name, name).GetBoundColumn(), true};
}

// A definition that is not in the list changes nothing. The removed one is held until the end,
// since its column is read from it after the indexes are cleared.
void FormulaFieldManager::DeleteFormula(const DictionaryFormulaField* definition) {
  const std::unique_ptr<DictionaryFormulaField> removed = definitions_.Remove(definition);
  if (!removed) return;
  ForgetCompileFailures();
  definitions_by_name_.Clear();
  definitions_by_column_.Clear();

  const DictionaryFormulaField* column = removed->GetBoundColumn();
  WithdrawColumn(GetDataSource().GetView(), column);
  for (const auto& view : GetDataSource().GetDictionary().GetViewList()) WithdrawColumn(*view, column);
  formulas_table_.RemoveField(column);
}

// An error from FindObject, as for a name that begins with "@", becomes null here.
DictionaryField* FormulaFieldManager::FindFieldByReference(TextView name) {
  const CSResult<DictionaryField*> found = FindObject(name);
  return found ? *found : nullptr;
}

}  // namespace dictdriver
