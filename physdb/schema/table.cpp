#include "physdb/schema/table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "physdb/schema/driver_modules.h"
#include "physdb/schema/names.h"
#include "physdb/schema/table_list.h"
#include "tolib/extras/text_scan.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

std::vector<TextView> SplitNameList(TextView list) {
  std::vector<TextView> names = SplitTextToList(list, u",");
  for (TextView& name : names) name.remove_prefix(std::min(name.find_first_not_of(u' '), name.size()));
  return names;
}

bool HasExactlyTheKeyFields(const PhysDbIndex& index, const std::vector<TextView>& names) {
  const std::vector<PhysDbField*>& keys = index.GetDescription().key_fields;
  if (keys.size() != names.size()) return false;
  size_t matches = 0;
  for (const TextView name : names) {
    matches += std::count_if(keys.begin(), keys.end(),
                             [&](const PhysDbField* key) { return CompareText(key->GetName(), name) == 0; });
  }
  return matches == names.size();
}

}  // namespace

PhysDbTable::PhysDbTable(PhysDbTableList& owner, uint32_t id)
    : CSObjectWithID(owner.IDOrNext(id)), owner_(owner) {}

void PhysDbTable::NormalizeTableName() { name_ = CString(WithoutBrackets(name_)); }

bool PhysDbTable::IsPCDatabaseModule() const {
  return IsFileTable() && dictdriver::IsPCDatabaseModule(driver_module_name_);
}

void PhysDbTable::SetPath(TextView file_name, TextView directory) {
  file_path_ = IsServerTable() ? FilePath::KeepWhole(file_name) : FilePath(file_name, {}, directory);
  owner_.SetDictionaryModified();
}

void PhysDbTable::SetDirectory(TextView directory) {
  file_path_.SetDirectory(directory);
  file_path_.MakeRelativeTo(owner_.GetDictionaryDirectory());
  owner_.SetDictionaryModified();
}

bool PhysDbTable::MakePathsRelative(TextView base_directory) {
  file_path_.MakeRelativeTo(base_directory);
  return true;
}

PhysDbField* PhysDbTable::FindFieldByName(TextView name) const {
  return fields_.FindIf([&](const PhysDbField& field) { return CompareText(field.GetName(), name) == 0; });
}

size_t PhysDbTable::IndexOfFieldByName(TextView name) const {
  return IndexOfField(FindFieldByName(name)).value_or(0);
}

PhysDbField& PhysDbTable::AddField(std::unique_ptr<PhysDbField> field) {
  return InsertField(std::move(field), fields_.size());
}

PhysDbField& PhysDbTable::InsertField(std::unique_ptr<PhysDbField> field, size_t position) {
  PhysDbField& inserted = fields_.Insert(std::move(field), position);
  expected_field_count_ = std::max(expected_field_count_, fields_.size());
  owner_.OnFieldsChanged(*this);
  return inserted;
}

std::unique_ptr<PhysDbField> PhysDbTable::RemoveField(const PhysDbField* field) {
  std::unique_ptr<PhysDbField> removed = fields_.Remove(field);
  if (!removed) return nullptr;
  --expected_field_count_;
  for (const auto& index : indexes_) std::erase(index->GetDescription().key_fields, field);
  owner_.OnFieldsChanged(*this);
  return removed;
}

bool PhysDbTable::HasMarkedField() const {
  return fields_.FindIf([](const PhysDbField& field) { return field.GetMark() != 0; }) != nullptr;
}

PhysDbIndex* PhysDbTable::FindIndexByKeyFields(TextView names) const {
  const std::vector<TextView> wanted = SplitNameList(names);
  if (wanted.empty()) return GetIndex(0);
  return indexes_.FindIf([&](const PhysDbIndex& index) { return HasExactlyTheKeyFields(index, wanted); });
}

PhysDbIndex& PhysDbTable::AddIndex(std::unique_ptr<PhysDbIndex> index) {
  return InsertIndex(std::move(index), indexes_.size());
}

PhysDbIndex& PhysDbTable::InsertIndex(std::unique_ptr<PhysDbIndex> index, size_t position) {
  PhysDbIndex& inserted = indexes_.Insert(std::move(index), position);
  expected_index_count_ = std::max(expected_index_count_, indexes_.size());
  return inserted;
}

std::unique_ptr<PhysDbIndex> PhysDbTable::RemoveIndex(const PhysDbIndex* index) {
  std::unique_ptr<PhysDbIndex> removed = indexes_.Remove(index);
  if (removed) --expected_index_count_;
  return removed;
}

}  // namespace dictdriver
