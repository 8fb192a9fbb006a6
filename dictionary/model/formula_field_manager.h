#pragma once

#include <cstdint>

#include "dictionary/model/field_manager.h"
#include "dictionary/model/formula_field.h"
#include "dictionary/model/table.h"

namespace dictdriver {

struct FormulaRecord;

// Holds a dictionary's formulas, each as a definition and as a column of the "Formulas" table, and loads and
// saves them together with the physical tables.
class FormulaFieldManager final : public FieldManager {
 public:
  struct CreatedFormula {
    DictionaryFormulaField* column = nullptr;
    bool is_new = false;
  };

  FormulaFieldManager(DictionaryViewBinding& data_source, DictionaryView& default_view);

  // It belongs to the default view without being one of its tables, so no name in braces leads to it.
  DictionaryTable& GetFormulasTable() { return formulas_table_; }
  // The column of that name; else that of the formula whose own name it is; else null.
  DictionaryFormulaField* FindColumn(TextView name) const;
  // A name for FindColumn: the column's own, unless an earlier column has that too; then its formula's.
  const CString& GetDistinctName(const DictionaryFormulaField& column) const;

  const OwnedList<DictionaryFormulaField>& GetFormulaList() const { return definitions_; }
  DictionaryFormulaField* FindFormulaByName(TextView name) const;
  void OnFormulaRenamed() noexcept;
  bool ForEachFormulaField(const FieldVisitor& visit) const override;
  // Stops at the first definition that does not compile.
  bool CompileAll();

  // The column of the formula `name`, which is made if need be. No column when the default view has a
  // database field "Formulas.<name>".
  CreatedFormula CreateFormulaField(TextView name);
  // Its column goes with it, and leaves every view's field and link that used it.
  void DeleteFormula(const DictionaryFormulaField* definition);
  bool CheckFormulas() const { return formulas_table_.GetFieldCount() == 0; }
  bool CheckViews() const override { return FieldManager::CheckViews() && CheckFormulas(); }

  // To be called before fields go away: they are no longer resolved, and formulas that refer to them lose
  // their code.
  void ForgetField(const DictionaryField& field) noexcept;
  void ForgetFieldsOf(const DictionaryTable& table) noexcept;

  // Null for a name that begins with "@".
  DictionaryField* FindFieldByReference(TextView name);
  // These two load the physical table. The first needs the dictionary's field tables open.
  PhysDbField* FindPhysicalFieldByID(uint32_t id) const;
  PhysDbField* FindPhysicalFieldByName(TextView table_name, TextView field_name) const;
  // Both search the default view.
  DictionaryTable* FindViewTableByPhysicalTableID(uint32_t id) const;
  PhysDbTable* FindPhysicalTableByID(uint32_t id) const;

  // The dictionary's physical part must be open.
  bool LoadFromDictionary();
  bool ReadFromStream(CSRecordStream& stream);
  bool WriteToStream(CSRecordStream& stream) const;

 private:
  DictionaryFormulaField& AddFormula(TextView formula_name, TextView column_name);
  // False when the dictionary cannot pay for it.
  bool LoadFormula(const FormulaRecord& record);
  template <typename Predicate>
  void ForgetFields(Predicate is_leaving) noexcept;

  DictionaryTable formulas_table_;
  OwnedList<DictionaryFormulaField> definitions_;
  NameIndex<DictionaryFormulaField> definitions_by_name_;
  ListIndex<DictionaryFormulaField, const DictionaryFormulaField*> definitions_by_column_;
};

}  // namespace dictdriver
