/*
 * Manages the fields to be read and the stable entries that clients hold on them. An entry counts
 * its uses on the field behind it and carries them along when that field is replaced. After a
 * change of dictionary, the set either asks whether entries with detached fields may be given up,
 * or moves entries to matching fields of the new view. In both cases the listener hears of the
 * result, and entries that lost their field stay in the set until they are removed.
 */
#include "physdb/connection/reading/field_set.h"

#include <algorithm>

#include "dictionary/model/formula_field.h"
#include "dictionary/model/view.h"
#include "physdb/connection/database.h"
#include "tolib/error_chain.h"
#include "tolib/messages.h"

namespace dictdriver {
namespace {

constexpr MessageId kFieldsLostCaption = 17109;
constexpr MessageId kFieldsLostQuestion = 17110;

// A formula varies by record only if its column is found and draws on at least one database field;
// with no column it counts as constant.
FieldKind KindOf(DictionaryField& field) {
  DictionaryFormulaField* formula = AsFormulaField(&field);
  if (!formula) return FieldKind::kPerRecord;
  const DictionaryFormulaField* column = formula->FindColumn();
  return column && !column->CollectDatabaseFields().empty() ? FieldKind::kPerRecord : FieldKind::kConstant;
}

}  // namespace

DictionaryField* PhysDbKeyEntry::GetField() const {
  DictionaryField* const* field = std::get_if<DictionaryField*>(&target_);
  return field ? *field : nullptr;
}

void PhysDbKeyEntry::SetTarget(Target target) {
  // The uses are ended while the old target is still set, since they must be released on the old
  // field, which has to be alive. Three uses become three releases there and three new uses on the
  // new field. A target without a field takes none, so the count stays 0.
  uint32_t uses = 0;
  while (EndUse()) ++uses;
  target_ = target;
  while (uses > 0 && BeginUse()) --uses;
}

bool PhysDbKeyEntry::BeginUse() {
  // This refusal keeps the count at 0 without a field, which is why EndUse can go through GetField
  // unchecked.
  if (!GetField()) return false;
  GetField()->AddUse();
  ++use_count_;
  return true;
}

bool PhysDbKeyEntry::EndUse() {
  if (use_count_ == 0) return false;
  GetField()->ReleaseUse();
  --use_count_;
  return true;
}

void PhysDbFieldSet::InsertField(DictionaryField& field, size_t position) {
  // A field that is already listed keeps its old position.
  if (!fields_.IndexOf(&field)) fields_.InsertAt(&field, position);
}

DictionaryField* PhysDbFieldSet::FindFieldById(uint32_t id) const {
  const auto found = std::ranges::find(fields_, id, &DictionaryField::GetID);
  return found == fields_.end() ? nullptr : *found;
}

std::vector<DictionaryField*> PhysDbFieldSet::GetFieldsOfKind(FieldKind kind) const {
  std::vector<DictionaryField*> fields(fields_.begin(), fields_.end());
  std::erase_if(fields, [kind](DictionaryField* field) { return KindOf(*field) != kind; });
  return fields;
}

PhysDbKeyEntry* PhysDbFieldSet::FindKeyEntry(PhysDbKeyEntry::Target target) {
  const auto found = std::ranges::find(key_entries_, target, &PhysDbKeyEntry::GetTarget);
  return found == key_entries_.end() ? nullptr : &*found;
}

PhysDbKeyEntry& PhysDbFieldSet::FindOrAddKeyEntry(PhysDbKeyEntry::Target target) {
  PhysDbKeyEntry* entry = FindKeyEntry(target);
  // A list never moves its elements, so the returned reference stays valid while others are added.
  return entry ? *entry : key_entries_.emplace_back(target);
}

void PhysDbFieldSet::RemoveKeyEntry(const PhysDbKeyEntry& entry) {
  // Entries are matched by address, so another one with an equal target is left alone.
  key_entries_.remove_if([address = &entry](const PhysDbKeyEntry& held) { return &held == address; });
}

CSErrorCode PhysDbFieldSet::ConfirmOrphanedKeyEntries(const PhysDbDatabase& database,
                                                      const Confirmation& confirm) {
  // These pointers are used after `confirm` has run, so it must not remove entries.
  std::vector<PhysDbKeyEntry*> orphans;
  for (PhysDbKeyEntry& entry : key_entries_) {
    if (entry.GetField() && DictionaryView::IsDetachedField(*entry.GetField())) orphans.push_back(&entry);
  }
  if (!database.HasView() || orphans.empty()) return CSErrorCode::kOk;

  const CString& path = database.GetDictionaryPath();
  if (!confirm)
    MessageBoxFromIds(kFieldsLostCaption, kFieldsLostQuestion, platform::MessageSeverity::kWarning, {path});
  // Without `confirm` the message box has only informed, and the result is a refusal all the same.
  if (!confirm || !confirm(path)) return SetError(CSErrorCode::kUserDeclined);
  ReportLost(orphans);
  return CSErrorCode::kOk;
}

void PhysDbFieldSet::RebindKeyEntries(const PhysDbDatabase& database) {
  if (!database.HasView()) return;
  // Lost entries are gathered and reported after the loop. Rebind calls the listener inside it, so
  // the listener must not remove the entry it is given there.
  std::vector<PhysDbKeyEntry*> lost;
  for (PhysDbKeyEntry& entry : key_entries_) {
    if (!entry.GetField()) continue;
    if (DictionaryField* counterpart = database.GetView()->FindMatchingField(*entry.GetField())) {
      Rebind(entry, *counterpart);
    } else {
      lost.push_back(&entry);
    }
  }
  ReportLost(lost);
}

void PhysDbFieldSet::Rebind(PhysDbKeyEntry& entry, DictionaryField& counterpart) {
  const std::optional<size_t> position = fields_.IndexOf(entry.GetField());
  // An entry whose field is not in the list keeps its target and is not reported.
  if (!position) return;
  // Both descriptions are made now, while the entry still leads to the old field.
  const Change change{MakeQualifiedNameEntry(*entry.GetField()), MakeQualifiedNameEntry(counterpart)};
  // Removal comes first: if the counterpart is the same field, inserting it earlier would be
  // ignored as a duplicate and the field would then be lost. A counterpart listed elsewhere stays
  // there, and the list becomes one shorter.
  fields_.RemoveAt(*position);
  InsertField(counterpart, *position);
  entry.SetTarget(&counterpart);
  if (listener_) listener_(entry, change);
}

void PhysDbFieldSet::ReportLost(const std::vector<PhysDbKeyEntry*>& entries) const {
  if (!listener_) return;
  for (PhysDbKeyEntry* entry : entries) listener_(*entry, {});
}

}  // namespace dictdriver
