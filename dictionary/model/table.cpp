#include "dictionary/model/table.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "physdb/schema/table_use.h"
#include "platform/contracts/metadata.h"

namespace dictdriver {

DictionaryTable::DictionaryTable(DictionaryView& owner, uint32_t id)
    : DictionaryNamedObject(owner.GetDictionary().IDOrNext(id)), owner_(&owner) {}

DictionaryTable::DictionaryTable(DictionaryView& owner, uint32_t id, TextView name, TextView help_text)
    : DictionaryTable(owner, id) {
  name_ = name;
  help_text_.SetText(help_text);
}

DictionaryTable::DictionaryTable(DictionaryView& owner, uint32_t id, PhysDbTable& source)
    : DictionaryTable(owner, id, source.GetName(), source.GetHelpText()) {
  if (&owner == &GetDictionary().GetViewBinding().GetView()) physical_table_ = &source;
  const PhysicalTableUse use(&source);
  if (!use) return;
  LoadFieldsFromPhysicalTable(source);
  declared_field_count_ = fields_.size();
}

DictionaryTable::DictionaryTable(DictionaryView& owner, uint32_t id, const DictionaryTable& other)
    : DictionaryTable(owner, id, other.GetName(), other.GetHelpText()) {
  for (const auto& field : other.fields_) AddField(field->CopyFor(*this));
}

DictionaryTable::~DictionaryTable() { NotifyDependents(Notification::kGoingAway); }

Dictionary& DictionaryTable::GetDictionary() const { return owner_->GetDictionary(); }

void DictionaryTable::SetModified() { owner_->SetModified(); }

TextView DictionaryTable::GetHelpText() const {
  return physical_table_ && !help_text_.HasText() ? physical_table_->GetHelpText() : help_text_.GetText();
}

void DictionaryTable::SetName(TextView name) {
  name_ = name;
  owner_->OnTableRenamed();
  SetModified();
  if (physical_table_) physical_table_->SetName(name_);
}

void DictionaryTable::OnFieldRenamed() {
  fields_by_name_.Clear();
  owner_->GetFormulaFieldManager().OnFieldOrTableRenamed();
}

void DictionaryTable::SetHelpText(TextView text) {
  help_text_.SetText(text);
  SetModified();
  if (physical_table_) physical_table_->SetHelpText(help_text_.GetText());
}

bool DictionaryTable::Open() {
  if (!IsLoaded() && !Load()) return false;
  ++open_count_;
  return true;
}

void DictionaryTable::Close() {
  if (open_count_ > 0) --open_count_;
  if (physical_table_) physical_table_->EndUse();
}

const OwnedList<DictionaryField>* DictionaryTable::GetFieldList() {
  return ScopedOpen(*this) ? &fields_ : nullptr;
}

DictionaryField* DictionaryTable::FindFieldByPhysicalFieldID(uint32_t id) const {
  return fields_.FindIf([&](const DictionaryField& field) {
    return field.GetPhysicalField() && field.GetPhysicalField()->GetID() == id;
  });
}

DictionaryField& DictionaryTable::AddField(std::unique_ptr<DictionaryField> field) {
  return InsertField(std::move(field), fields_.size());
}

DictionaryField& DictionaryTable::InsertField(std::unique_ptr<DictionaryField> field, size_t position) {
  if (position < fields_.size()) fields_by_name_.Clear();
  owner_->GetFormulaFieldManager().ForgetCompileFailures();
  DictionaryField& inserted = fields_.Insert(std::move(field), position);
  declared_field_count_ = std::max(declared_field_count_, fields_.size());
  SetModified();
  return inserted;
}

std::unique_ptr<DictionaryField> DictionaryTable::RemoveField(const DictionaryField* field) {
  std::unique_ptr<DictionaryField> removed = fields_.Remove(field);
  if (!removed) return nullptr;
  fields_by_name_.Clear();
  --declared_field_count_;
  owner_->GetFormulaFieldManager().ForgetField(*removed);
  owner_->GetFormulaFieldManager().ForgetCompileFailures();
  SetModified();
  return removed;
}

bool DictionaryTable::HasMarkedFields() const {
  return (physical_table_ && physical_table_->HasMarkedField()) ||
         fields_.FindIf([](const DictionaryField& field) { return field.GetKind() != 0; });
}

void DictionaryTable::SetFieldMarks(uint16_t mark) {
  const ScopedOpen open(*this);
  for (const auto& field : fields_) field->SetKind(mark);
}

}  // namespace dictdriver
