/*
 * Carries out the three roles of a formula field and the request that groups compiles. A view's
 * field is led to its column by FindColumn, and its value type, size and compile come from there.
 * Compiling and evaluating go through the dictionary's shared context, while the references and
 * the last result sit in each field's own host. Loading binds a view's field to a column by name,
 * and so the formulas must be loaded before the view tables that show them.
 */
#include "dictionary/model/formula_field.h"

#include <unordered_set>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/formulas/formula_context.h"
#include "dictionary/model/formulas/formula_host.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

FormulaFieldManager& ManagerOf(const DictionaryTable& table) {
  return table.GetOwner().GetFormulaFieldManager();
}

DictionaryFormulaField* FindColumnByName(const DictionaryField& field) {
  if (!field.GetTable()) return nullptr;
  return AsFormulaField(ManagerOf(*field.GetTable()).GetFormulasTable().FindFieldByName(field.GetName()));
}

}  // namespace

// The role is settled here for good by the table's address: definitions and columns are both made
// with the formulas table, and a field made with another table is a view's field.
DictionaryFormulaField::DictionaryFormulaField(DictionaryTable& table, uint32_t id, TextView name,
                                               TextView help_text)
    : DictionaryField(&table, id, name, help_text),
      context_(ManagerOf(table).GetEnvironment()),
      is_view_field_(&table != &ManagerOf(table).GetFormulasTable()),
      host_(std::make_unique<DictionaryFormulaHost>(*this)) {}

// The new text may also let formulas that refer to this one compile, so the remembered failures
// are dropped.
void DictionaryFormulaField::SetFormulaText(TextView text) {
  formula_text_ = text;
  if (context_) context_->ForgetCompileFailures();
}

// The dependents are told in the body, while the host and the other members still exist.
DictionaryFormulaField::~DictionaryFormulaField() { NotifyDependents(Notification::kGoingAway); }

// A definition is the one role outside a view that has a bound column. The manager finds it by
// name through an index of its own, which would go stale if only the base were told.
void DictionaryFormulaField::OnRenamed() {
  const bool is_definition = !is_view_field_ && bound_column_;
  if (is_definition && GetTable()) {
    ManagerOf(*GetTable()).OnFormulaRenamed();
  } else {
    DictionaryField::OnRenamed();
  }
}

DictionaryFormulaField* DictionaryFormulaField::FindColumn() {
  return const_cast<DictionaryFormulaField*>(std::as_const(*this).FindColumn());
}

// The namesake is looked up at each call and wins over the binding. A field "Total" that was
// loaded with column "Sum" answers for a column "Total" if there is one, and for "Sum" otherwise.
const DictionaryFormulaField* DictionaryFormulaField::FindColumn() const {
  if (!is_view_field_) return this;
  const DictionaryFormulaField* namesake = FindColumnByName(*this);
  return namesake ? namesake : bound_column_;
}

CSErrorCode DictionaryFormulaField::Compile() {
  DictionaryFormulaField* column = FindColumn();
  return context_ && column ? context_->Compile(*column) : CSErrorCode::kGeneralFailure;
}

// A view's field uses its own member only when no column is found.
DbValueType DictionaryFormulaField::GetValueType() const {
  const DictionaryFormulaField* column = FindColumn();
  return column ? column->value_type_ : value_type_;
}

uint32_t DictionaryFormulaField::GetValueSize() const {
  const DictionaryFormulaField* column = FindColumn();
  return column ? column->value_size_ : value_size_;
}

size_t DictionaryFormulaField::GetReferencedFieldCount() const { return host_->GetReferencedFields().size(); }

DictionaryField* DictionaryFormulaField::GetReferencedField(size_t position) const {
  return position < GetReferencedFieldCount() ? host_->GetReferencedFields()[position] : nullptr;
}

// If this formula names x and formula B, and B names x and y, the answer is x, y. Since `seen`
// begins with this field and admits each field once, formulas that refer to each other cannot keep
// the walk going. It starts from this field's own host and does not look for the column.
std::vector<DictionaryField*> DictionaryFormulaField::CollectDatabaseFields() const {
  std::vector<DictionaryField*> database_fields;
  std::vector<const DictionaryFormulaField*> formulas{this};
  std::unordered_set<const DictionaryField*> seen{this};
  // The list grows inside the loop, so it is walked by index; an iterator could be invalidated by
  // push_back.
  for (size_t next = 0; next < formulas.size(); ++next) {
    for (DictionaryField* field : formulas[next]->host_->GetReferencedFields()) {
      if (!seen.insert(field).second) continue;
      if (const DictionaryFormulaField* formula = AsFormulaField(field)) {
        formulas.push_back(formula);
      } else {
        database_fields.push_back(field);
      }
    }
  }
  return database_fields;
}

// Looks only at fields named directly. A formula that names nothing but other formulas answers
// null, even if those read database fields.
PhysDbTable* DictionaryFormulaField::GetSourceTable() const {
  const DictionaryFormulaField* column = FindColumn();
  if (!column) return nullptr;
  for (const DictionaryField* field : column->host_->GetReferencedFields()) {
    if (field->IsDatabaseField()) return field->GetSourceTable();
  }
  return nullptr;
}

// Runs this field's own host, so a caller with a view's field must go to its column first.
CSErrorCode DictionaryFormulaField::Evaluate(DSValueProvider& row) {
  return context_ ? context_->Evaluate(*host_, &row) : CSErrorCode::kGeneralFailure;
}

const FLValue* DictionaryFormulaField::GetResultBuffer() const { return host_->GetResultBuffer(); }

// The result is copied, because the buffer is good only until the next evaluation. On failure
// `value` is left as it was.
bool DictionaryFormulaField::EvaluateInto(FLValue& value, uint32_t evaluation_context) {
  if (!context_) return false;
  context_->SetEvaluationContext(evaluation_context);
  if (Failed(context_->Evaluate(*host_, nullptr))) return false;
  value = GetResultBuffer() ? *GetResultBuffer() : FLValue();
  return true;
}

FLHostObject& DictionaryFormulaField::GetHostObject() { return *host_; }

// The copy gets the binding but no text, type or size; in a view table it takes those from the
// column.
std::unique_ptr<DictionaryField> DictionaryFormulaField::CopyFor(DictionaryTable& table) const {
  auto copy = std::make_unique<DictionaryFormulaField>(table, kNewID, GetName(), GetHelpText());
  copy->SetUserType(GetUserType());
  copy->bound_column_ = bound_column_;
  return copy;
}

bool DictionaryFormulaField::LoadFromFieldRecord(const FieldRecord& record) {
  LoadCommonColumns(record);
  bound_column_ = ManagerOf(*GetTable()).FindColumn(record.formula_name);
  return bound_column_ != nullptr;
}

bool DictionaryFormulaField::ReadFromStream(CSRecordStream& stream) {
  const auto record = ReadModelRecord(stream, Tag::kFormulaField, sizeof(uint32_t));
  if (!record || !ReadName(stream)) return false;
  SetID(LoadLittle<uint32_t>(*record));
  const std::optional<CString> column_name = ReadModelText(stream, Tag::kFormulaName);
  if (!column_name || !ReadHelpText(stream)) return false;

  // The field's name must have been read by now. As in FindColumn, a namesake is preferred, and
  // the stored column name serves only when there is none.
  bound_column_ = FindColumnByName(*this);
  if (!bound_column_) bound_column_ = ManagerOf(*GetTable()).FindColumn(*column_name);
  return bound_column_ != nullptr;
}

bool DictionaryFormulaField::WriteToStream(CSRecordStream& stream) const {
  Bytes record;
  AppendLittle<uint32_t>(record, GetID());
  // The distinct name is stored because two columns may share a visible name, and the reader has
  // only a name to find the column by.
  const CString& column_name =
      bound_column_ && GetTable() ? ManagerOf(*GetTable()).GetDistinctName(*bound_column_) : GetName();
  return WriteModelRecord(stream, Tag::kFormulaField, record) &&
         WriteModelText(stream, Tag::kFieldName, GetName()) &&
         WriteModelText(stream, Tag::kFormulaName, column_name) &&
         WriteModelText(stream, Tag::kFieldHelpText, GetHelpText());
}

// BeginRequest refuses inside a running request. The null kept then stops this object from ending
// a request that belongs to an outer one.
FormulaCompileRequest::FormulaCompileRequest(DictionaryFormulaContext* context)
    : context_(context && context->BeginRequest() ? context : nullptr) {}

FormulaCompileRequest::FormulaCompileRequest(const DictionaryView& view)
    : FormulaCompileRequest(view.GetFormulaFieldManager().GetEnvironment()) {}

FormulaCompileRequest::~FormulaCompileRequest() {
  if (context_) context_->EndRequest();
}

void FormulaCompileRequest::CompileTopmostFirst(const std::vector<DictionaryFormulaField*>& columns) {
  // Gathered from all columns before the first compile. If C refers to B and B to A, only C is
  // compiled below, and the others within it. Columns that were never compiled refer to nothing
  // and so hold none of the others back.
  std::unordered_set<const DictionaryField*> referred_to;
  for (const DictionaryFormulaField* column : columns) {
    for (const DictionaryField* field : column->GetFormulaHost().GetReferencedFields())
      referred_to.insert(field);
  }
  for (DictionaryFormulaField* column : columns) {
    if (referred_to.contains(column) || !Failed(column->Compile())) continue;
    if (context_) context_->EndRequest();
    // Cleared so that the destructor does not end the request a second time.
    context_ = nullptr;
    return;
  }
}

}  // namespace dictdriver
