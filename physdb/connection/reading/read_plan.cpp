#include "physdb/connection/reading/read_plan.h"

#include <algorithm>
#include <unordered_set>

#include "dictionary/model/formula_field.h"
#include "dictionary/model/view.h"
#include "physdb/schema/table.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

using Kind = PhysDbRangeRequest::Kind;

void AppendPosition(std::vector<size_t>& positions, const PhysDbTable& table, const PhysDbField* field) {
  if (const std::optional<size_t> position = table.IndexOfField(field)) positions.push_back(*position);
}

}  // namespace

std::vector<DictionaryField*> SourceFieldsOf(DictionaryField& field) {
  DictionaryFormulaField* formula = AsFormulaField(&field);
  if (!formula) return {&field};
  const DictionaryFormulaField* column = formula->FindColumn();
  return column ? column->CollectDatabaseFields() : std::vector<DictionaryField*>();
}

CSErrorCode PhysDbReadPlan::Build(const DictionaryView& view, std::span<DictionaryField* const> fields) {
  for (const auto& link : view.GetLinkList()) {
    if (open_links_.emplace_back(*link)) links_.push_back(link.get());
  }
  BuildTableEntries(fields);
  if (entries_.empty()) return CSErrorCode::kOk;
  CSErrorCode code = AssignLevels();
  if (Failed(code) || ordered_.size() == entries_.size()) return code;

  code = AddLinkedTableEntries(view);
  if (!Failed(code)) code = AssignLevels();
  if (Failed(code)) return code;
  RemoveUnlinkedEntries();
  return AssignLevels();
}

PhysDbRangeRequest* PhysDbReadPlan::FindEntryForTable(const PhysDbTable* table) const {
  const auto found = entries_by_table_.find(table);
  return found == entries_by_table_.end() ? nullptr : found->second;
}

void PhysDbReadPlan::AddEntry(PhysDbTable* table, Kind kind) {
  if (table && !FindEntryForTable(table)) entries_by_table_[table] = &entries_.emplace_back(*table, kind);
}

void PhysDbReadPlan::BuildTableEntries(std::span<DictionaryField* const> fields) {
  for (DictionaryField* field : fields) {
    for (const DictionaryField* source : SourceFieldsOf(*field))
      AddEntry(source->GetSourceTable(), Kind::kNeededByFields);
  }
}

CSErrorCode PhysDbReadPlan::AddLinkedTableEntries(const DictionaryView& view) {
  for (const auto& link : view.GetLinkList()) {
    if (!link->HasBothTables()) return SetError(CSErrorCode::kDictionaryNotLoaded);
    AddEntry(link->GetFromPhysicalTable(), Kind::kOnTheWay);
    AddEntry(link->GetToPhysicalTable(), Kind::kOnTheWay);
  }
  return CSErrorCode::kOk;
}

void PhysDbReadPlan::RemoveUnlinkedEntries() {
  std::unordered_set<const PhysDbRangeRequest*> kept;
  for (const PhysDbRangeRequest& entry : entries_) {
    const PhysDbRangeRequest* step = entry.GetKind() == Kind::kNeededByFields ? &entry : nullptr;
    while (step && kept.insert(step).second) step = FindEntryForTable(step->GetOtherTable());
  }
  ordered_.clear();
  std::erase_if(entries_by_table_, [&](const auto& item) { return !kept.contains(item.second); });
  entries_.remove_if([&](const PhysDbRangeRequest& entry) { return !kept.contains(&entry); });
}

// From the first field's table, against the links, as far as they go.
PhysDbRangeRequest& PhysDbReadPlan::ChooseFirstEntry() const {
  std::unordered_map<const PhysDbTable*, PhysDbRangeRequest*> predecessors;
  for (const DictionaryLink* link : links_) {
    if (PhysDbRangeRequest* from = FindEntryForTable(link->GetFromPhysicalTable())) {
      predecessors.try_emplace(link->GetToPhysicalTable(), from);
    }
  }
  PhysDbRangeRequest* first = FindEntryForTable(&entries_.front().GetTable());
  // Each step is taken once, which ends a circle.
  while (const auto step = predecessors.extract(&first->GetTable())) first = step.mapped();
  return *first;
}

void PhysDbReadPlan::ResetEntries() {
  for (PhysDbRangeRequest& entry : entries_) entry.Reset();
  ordered_.clear();
}

CSErrorCode PhysDbReadPlan::AssignLevels() {
  ResetEntries();
  ordered_.push_back(&ChooseFirstEntry());
  ordered_.front()->SetLevel(PhysDbRangeRequest::kFirstLevel);
  for (size_t level = PhysDbRangeRequest::kFirstLevel; ordered_.back()->GetLevel() == level; ++level) {
    if (const CSErrorCode code = AssignLevel(level); Failed(code)) return code;
  }
  return CSErrorCode::kOk;
}

CSErrorCode PhysDbReadPlan::AssignLevel(size_t level) {
  for (const DictionaryLink* link : links_) {
    const PhysDbRangeRequest* from = FindEntryForTable(link->GetFromPhysicalTable());
    PhysDbRangeRequest* to = FindEntryForTable(link->GetToPhysicalTable());
    if (!from || !to || from->GetLevel() != level || to->GetLevel() != PhysDbRangeRequest::kUnlinked)
      continue;
    if (const CSErrorCode code = to->BuildFromLink(*link); Failed(code)) return code;
    to->SetLevel(level + 1);
    ordered_.push_back(to);
  }
  return CSErrorCode::kOk;
}

std::optional<size_t> PhysDbReadPlan::GetChosenIndex(std::span<DictionaryField* const> sort_fields) const {
  if (ordered_.empty() || sort_fields.empty()) return std::nullopt;
  const PhysDbTable& table = ordered_.front()->GetTable();
  for (size_t number = 0; number < table.GetIndexCount(); ++number) {
    const std::vector<PhysDbField*>& key = table.GetIndex(number)->GetDescription().key_fields;
    const auto difference = std::ranges::mismatch(sort_fields, key, {}, &DictionaryField::GetPhysicalField);
    if (difference.in1 == sort_fields.end()) return number;
  }
  return std::nullopt;
}

std::vector<LinkStep> PhysDbReadPlan::BuildLinkSteps() const {
  std::vector<LinkStep> steps;
  for (const PhysDbRangeRequest* entry : ordered_) {
    if (entry->IsBuiltFromLink()) steps.push_back(MakeLinkStep(*entry));
  }
  return steps;
}

LinkStep PhysDbReadPlan::MakeLinkStep(const PhysDbRangeRequest& entry) const {
  LinkStep step{FindEntryForTable(entry.GetOtherTable()), &entry};
  for (const DictionaryField* field : entry.GetLink()->GetFromFieldList())
    AppendPosition(step.from_fields, *entry.GetOtherTable(), field->GetPhysicalField());
  for (const PhysDbIndex* index : entry.GetLink()->GetToIndexList()) {
    for (const PhysDbField* field : index->GetDescription().key_fields)
      AppendPosition(step.to_fields, entry.GetTable(), field);
  }
  return step;
}

}  // namespace dictdriver
