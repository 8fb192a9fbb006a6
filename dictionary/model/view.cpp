#include "dictionary/model/view.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "tolib/text_compare.h"

namespace dictdriver {

DictionaryView::DictionaryView(Dictionary& dictionary, uint32_t id, TextView name, TextView help_text)
    : CSObjectWithID(dictionary.IDOrNext(id)), dictionary_(dictionary), name_(name), help_text_(help_text) {}

FormulaFieldManager& DictionaryView::GetFormulaFieldManager() const {
  return dictionary_.GetViewBinding().GetFormulaFieldManager();
}

void DictionaryView::SetModified() { dictionary_.SetModified(); }

void DictionaryView::OnTableRenamed() {
  tables_by_name_.Clear();
  GetFormulaFieldManager().OnFieldOrTableRenamed();
}

void DictionaryView::SetName(TextView name) {
  name_ = name;
  SetModified();
}

void DictionaryView::SetHelpText(TextView text) {
  help_text_ = text;
  SetModified();
}

DictionaryTable* DictionaryView::FindTableByPhysicalTableID(uint32_t id) const {
  return tables_by_physical_id_.Find(tables_, id,
                                     [](const DictionaryTable& table) -> std::optional<uint32_t> {
                                       if (!table.GetPhysicalTable()) return std::nullopt;
                                       return table.GetPhysicalTable()->GetID();
                                     });
}

DictionaryField* DictionaryView::FindFieldByQualifiedName(TextView name) const {
  const size_t dot = name.find(u'.');
  if (dot == TextView::npos) return nullptr;
  DictionaryTable* table = FindTableByName(name.substr(0, dot));
  return table && ScopedOpen(*table) ? table->FindFieldByName(name.substr(dot + 1)) : nullptr;
}

template <typename T>
T& DictionaryView::Insert(OwnedList<T>& list, std::unique_ptr<T> member, size_t position) {
  SetModified();
  return list.Insert(std::move(member), position);
}

template <typename T>
std::unique_ptr<T> DictionaryView::Remove(OwnedList<T>& list, const T* member) {
  SetModified();
  return list.Remove(member);
}

DictionaryTable& DictionaryView::AddTable(std::unique_ptr<DictionaryTable> table) {
  GetFormulaFieldManager().ForgetCompileFailures();
  return Insert(tables_, std::move(table), tables_.size());
}

std::unique_ptr<DictionaryTable> DictionaryView::RemoveTable(const DictionaryTable* table) {
  tables_by_name_.Clear();
  tables_by_physical_id_.Clear();
  std::unique_ptr<DictionaryTable> removed = Remove(tables_, table);
  if (removed) GetFormulaFieldManager().ForgetFieldsOf(*removed);
  GetFormulaFieldManager().ForgetCompileFailures();
  return removed;
}

DictionaryLink& DictionaryView::AddLink(std::unique_ptr<DictionaryLink> link) {
  return InsertLink(std::move(link), links_.size());
}

DictionaryLink& DictionaryView::InsertLink(std::unique_ptr<DictionaryLink> link, size_t position) {
  return Insert(links_, std::move(link), position);
}

std::unique_ptr<DictionaryLink> DictionaryView::RemoveLink(const DictionaryLink* link) {
  return Remove(links_, link);
}

DictionaryQuery* DictionaryView::FindQueryByName(TextView name) const {
  return queries_.FindIf(
      [&](const DictionaryQuery& query) { return CompareText(query.GetName(), name) == 0; });
}

DictionaryQuery& DictionaryView::AddQuery(std::unique_ptr<DictionaryQuery> query) {
  return InsertQuery(std::move(query), queries_.size());
}

DictionaryQuery& DictionaryView::InsertQuery(std::unique_ptr<DictionaryQuery> query, size_t position) {
  return Insert(queries_, std::move(query), position);
}

std::unique_ptr<DictionaryQuery> DictionaryView::RemoveQuery(const DictionaryQuery* query) {
  return Remove(queries_, query);
}

DictionaryGraphic& DictionaryView::AddGraphic(std::unique_ptr<DictionaryGraphic> graphic) {
  return InsertGraphic(std::move(graphic), graphics_.size());
}

DictionaryGraphic& DictionaryView::InsertGraphic(std::unique_ptr<DictionaryGraphic> graphic,
                                                 size_t position) {
  return Insert(graphics_, std::move(graphic), position);
}

std::unique_ptr<DictionaryGraphic> DictionaryView::RemoveGraphic(const DictionaryGraphic* graphic) {
  return Remove(graphics_, graphic);
}

CSObjectWithID& DictionaryView::AddScreen(std::unique_ptr<CSObjectWithID> screen) {
  return Insert(screens_, std::move(screen), screens_.size());
}

std::unique_ptr<CSObjectWithID> DictionaryView::RemoveScreen(const CSObjectWithID* screen) {
  return Remove(screens_, screen);
}

void DictionaryView::SetFieldMark(uint16_t mark) {
  if (mark == field_mark_) return;
  for (const auto& table : tables_) table->SetFieldMarks(mark);
  field_mark_ = mark;
}

}  // namespace dictdriver
