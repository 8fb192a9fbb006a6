// A table's way out of the dictionary's own tables, and the lazy load of its fields.
#include <utility>

#include "dictionary/model/database_field.h"
#include "dictionary/model/dictionary.h"
#include "dictionary/model/formulas/formula_context.h"
#include "dictionary/storage/model_allowance.h"
#include "formula/core/formula_error.h"
#include "formula/core/host_formula.h"

namespace dictdriver {
namespace {

std::unique_ptr<DictionaryField> MakeField(DictionaryTable& table, const FieldRecord& record) {
  if (record.physical_field_id == 0) return std::make_unique<DictionaryFormulaField>(table, kProvisionalID);
  return std::make_unique<DictionaryDatabaseField>(table, kProvisionalID);
}

}  // namespace

void DictionaryTable::LoadFromTableRecord(const TableRecord& record) {
  SetID(record.id);
  name_ = record.name;
  help_text_.SetText(record.help_text);
  declared_field_count_ = record.field_count;
  if (record.physical_table_id != 0) {
    physical_table_ = GetDictionary().GetPhysicalTableList().FindTableByID(record.physical_table_id);
  }
}

// A table that declares no fields shows those of its physical table.
bool DictionaryTable::IsLoaded() const {
  return declared_field_count_ == 0 ? !physical_table_ : fields_.size() >= declared_field_count_;
}

bool DictionaryTable::Load() {
  // A failure of the formulas is the formula context's to remember; any other may not recur.
  const auto not_loaded = [&] {
    load_failure_ = LoadFailure::kDefinition;
    if (DictionaryFormulaContext* context = owner_->GetFormulaFieldManager().GetEnvironment())
      context->NoteUnsettledFailure();
    return false;
  };
  // Whatever the load reads or makes, its fields' code included, goes when the table lets its fields go.
  const ModelAccountScope account(GetDictionary().GetAllowance(), load_account_);
  if (physical_table_ && !physical_table_->BeginUse()) return not_loaded();
  const auto undo = [&] {
    UnloadFields();
    if (physical_table_) physical_table_->EndUse();
  };
  try {
    if (!LoadFields()) {
      undo();
      return not_loaded();
    }
    // From here on it counts as loaded, so its formulas may name its own fields.
    declared_field_count_ = fields_.size();
    if (CompileFormulas()) {
      load_failure_ = LoadFailure::kNone;
      return true;
    }
  } catch (...) {
    undo();
    throw;
  }
  undo();
  // The round names the formula that failed; without one, the compile's error is all there is.
  if (load_failure_ == LoadFailure::kNone) NoteFailure(nullptr, GetThreadError());
  return false;
}

// The names are taken now: an error only points to its formula, which may go.
void DictionaryTable::NoteFailure(const DictionaryFormulaField* column, const CSErrorInfoPtr& error) {
  load_failure_ = LoadFailure::kFormula;
  failed_formula_ = column ? column->GetName() : CString();
  cause_formula_.clear();
  failure_error_ = error;
  for (CSErrorInfoPtr entry = error; entry; entry = entry->next()) {
    const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(entry.get());
    if (!formula_error || !formula_error->formula()) continue;
    cause_formula_ = formula_error->formula()->GetName();
    failure_error_ = entry;
    break;
  }
}

void DictionaryTable::UnloadFields() noexcept {
  if (fields_.empty()) return;
  owner_->GetFormulaFieldManager().ForgetFieldsOf(*this);
  fields_by_name_.Clear();
  fields_.Truncate(0);
}

bool DictionaryTable::LoadFields() {
  if (declared_field_count_ > 0) return component_ ? LoadFieldsFromComponent() : LoadFieldsFromTables();
  return LoadFieldsFromPhysicalTable(*physical_table_);
}

bool DictionaryTable::LoadFieldsFromTables() {
  DictionaryTableSet& tables = GetDictionary().GetTables();
  const FieldTablesScope scope(tables);
  if (!scope.IsOpen()) return false;

  const auto entries = tables.GetTableFieldsTable().ReadGroup(GetID(), declared_field_count_);
  if (entries.size() < declared_field_count_) return false;
  for (const MemberRecord& entry : entries) {
    const std::optional<FieldRecord> record = tables.GetFieldsTable().Find(entry.member_id);
    if (!record) return false;
    std::unique_ptr<DictionaryField> field = MakeField(*this, *record);
    if (!field->LoadFromFieldRecord(*record)) return false;
    fields_.Add(std::move(field));
  }
  return true;
}

bool DictionaryTable::LoadFieldsFromPhysicalTable(const PhysDbTable& source) {
  for (const auto& field : source.GetFieldArray()) {
    auto copy = std::make_unique<DictionaryDatabaseField>(this, kNewID, field->GetName(),
                                                          field->GetHelpText(), *field);
    const size_t cost =
        CostOfObject<DictionaryDatabaseField>(copy->GetName(), copy->GetName(), copy->GetHelpText());
    // Copies are made without a read, and pay for themselves.
    if (!GetDictionary().ChargeModel(cost)) return false;
    fields_.Add(std::move(copy));
  }
  return true;
}

std::vector<DictionaryFormulaField*> DictionaryTable::CollectBoundColumns() const {
  std::vector<DictionaryFormulaField*> columns;
  for (const auto& field : fields_) {
    const DictionaryFormulaField* formula = AsFormulaField(field.get());
    if (formula && formula->GetBoundColumn()) columns.push_back(formula->GetBoundColumn());
  }
  return columns;
}

bool DictionaryTable::CompileFormulas() {
  if (CollectBoundColumns().empty()) return true;
  DictionaryFormulaContext* context = owner_->GetFormulaFieldManager().GetEnvironment();
  return context && context->CompileFormulasOf(*this);
}

}  // namespace dictdriver
