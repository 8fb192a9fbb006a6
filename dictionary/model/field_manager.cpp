/*
 * Resolves the names in formulas to dictionary fields and remembers what it has resolved. A lookup
 * asks an index over the resolved fields first and then the default view, and a field found there
 * joins the resolved list. The index is filled lazily from that list, so a rename only has to
 * clear the index, while the list stays.
 */
#include "dictionary/model/field_manager.h"

#include <algorithm>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/formulas/formula_context.h"
#include "platform/collation.h"

namespace dictdriver {

FieldManager::FieldManager(DictionaryViewBinding& data_source)
    : data_source_(data_source), context_(std::make_unique<DictionaryFormulaContext>(*this)) {
  // Without a working context the pointer is dropped, which is why its users test it for null.
  if (Failed(context_->Initialize())) context_.reset();
}

FieldManager::~FieldManager() = default;

CSResult<DictionaryField*> FieldManager::FindObject(TextView name) {
  if (name.starts_with(u'@')) return CSErrorCode::kNotSupported;
  return FindFieldByQualifiedName(name);
}

DictionaryField* FieldManager::FindFieldByQualifiedName(TextView name) {
  if (DictionaryField* resolved = FindResolvedField(name)) return resolved;
  DictionaryField* field = data_source_.GetView().FindFieldByQualifiedName(name);
  if (field) AddField(*field);
  return field;
}

DictionaryField* FieldManager::FindResolvedField(TextView name) {
  // With 5 resolved fields and 3 of them indexed, only positions 3 and 4 are added. An entry that
  // exists is kept, so of two fields with one qualified name the earlier wins.
  for (; named_count_ < resolved_fields_.size(); ++named_count_) {
    DictionaryField* field = resolved_fields_[named_count_];
    resolved_by_name_.try_emplace(platform::CollationKey(field->GetQualifiedName(), Case::kRespect), field);
  }
  const auto found = resolved_by_name_.find(platform::CollationKey(name, Case::kRespect));
  return found == resolved_by_name_.end() ? nullptr : found->second;
}

void FieldManager::AddField(DictionaryField& field) {
  if (is_resolved_.contains(&field)) return;
  resolved_fields_.push_back(&field);
  is_resolved_.insert(&field);
}

void FieldManager::OnFieldOrTableRenamed() noexcept {
  ForgetNames();
  ForgetCompileFailures();
}

void FieldManager::ForgetCompileFailures() noexcept {
  if (context_) context_->ForgetCompileFailures();
}

// Takes ownership: the field is destroyed on return, after the formula manager has let go of its
// bare pointers to it.
void FieldManager::RemoveField(std::unique_ptr<DictionaryField> field) {
  if (field) data_source_.GetFormulaFieldManager().ForgetField(*field);
}

bool FieldManager::ForEachField(const FieldVisitor& visit) const {
  return std::ranges::all_of(resolved_fields_, [&](DictionaryField* field) { return visit(*field); });
}

bool FieldManager::ForEachDatabaseField(const FieldVisitor& visit) const {
  // A field of another kind answers true, so only the visitor can end the walk.
  return ForEachField([&](DictionaryField& field) { return !field.IsDatabaseField() || visit(field); });
}

bool FieldManager::ForEachFormulaField(const FieldVisitor& visit) const {
  return ForEachField([&](DictionaryField& field) { return !field.IsFormulaField() || visit(field); });
}

bool FieldManager::CheckDefaultViewTables() const { return data_source_.GetView().GetTableCount() == 0; }

bool FieldManager::CheckFirstViewTables() const {
  const DictionaryView* view = data_source_.GetDictionary().GetView(0);
  return !view || view->GetTableCount() == 0;
}

}  // namespace dictdriver
