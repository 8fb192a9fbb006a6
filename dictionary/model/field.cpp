/*
 * Holds what all kinds of field share: id, name, help text, user type and the table they belong
 * to. Setters report changes to that table, while the loading helpers write the members directly
 * and report nothing. A field may have no table, and then there is nobody to tell.
 */
#include "dictionary/model/field.h"

#include <utility>

#include "dictionary/model/dictionary.h"

namespace dictdriver {

DictionaryField::DictionaryField(DictionaryTable* table, uint32_t id, TextView name, TextView help_text)
    : CSObjectWithID(table ? table->GetDictionary().IDOrNext(id) : id),
      table_(table),
      name_(name),
      help_text_(help_text) {}

bool DictionaryField::IsServerField() const {
  const PhysDbTable* source = IsDatabaseField() ? GetSourceTable() : nullptr;
  return source && source->IsServerTable();
}

void DictionaryField::SetTable(DictionaryTable* table) {
  table_ = table;
  MarkModified();
}

void DictionaryField::MoveToTable(DictionaryTable& from, DictionaryTable& to) {
  // Ownership passes through self, so the field survives between the two tables. If from does not
  // hand it over, nothing changes.
  std::unique_ptr<DictionaryField> self = from.RemoveField(this);
  if (self) to.AddField(std::move(self)).SetTable(&to);
}

void DictionaryField::SetName(TextView name) {
  name_ = name;
  OnRenamed();
  MarkModified();
}

void DictionaryField::OnRenamed() {
  if (table_) table_->OnFieldRenamed();
}

CString DictionaryField::GetQualifiedName() const {
  return table_ ? table_->GetName() + u'.' + name_ : name_;
}

void DictionaryField::SetHelpText(TextView text) {
  help_text_ = text;
  MarkModified();
}

void DictionaryField::SetDependentList(List fields) {
  // An empty list leaves the earlier one in place, yet the flag is set all the same.
  if (!fields.empty()) dependent_fields_ = std::move(fields);
  SetListFlag(true);
}

void DictionaryField::LoadCommonColumns(const FieldRecord& record) {
  SetID(record.id);
  name_ = record.name;
  help_text_ = record.help_text;
  user_type_ = record.user_type;
}

bool DictionaryField::ReadName(CSRecordStream& stream) {
  return ReadModelText(stream, DictionaryModelStreamTag::kFieldName, name_);
}

bool DictionaryField::ReadHelpText(CSRecordStream& stream) {
  return ReadModelText(stream, DictionaryModelStreamTag::kFieldHelpText, help_text_);
}

void DictionaryField::MarkModified() {
  if (table_) table_->SetModified();
}

}  // namespace dictdriver
