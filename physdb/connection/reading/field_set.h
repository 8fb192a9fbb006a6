// The dictionary fields that a read delivers, and the entries through which a client refers to them.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <variant>
#include <vector>

#include "dictionary/model/name_entry.h"
#include "physdb/schema/field_description.h"
#include "tolib/error_code.h"
#include "tolib/ptr_array.h"

namespace dictdriver {

class DictionaryField;
class PhysDbDatabase;

// Stays the same for its client while the field behind it is replaced. It borrows what it refers to.
class PhysDbKeyEntry {
 public:
  // A field of a dictionary, or one of a physical definition.
  using Target = std::variant<DictionaryField*, const PhysDbFieldDescription*>;

  explicit PhysDbKeyEntry(Target target) : target_(target) {}
  PhysDbKeyEntry(const PhysDbKeyEntry&) = delete;
  PhysDbKeyEntry& operator=(const PhysDbKeyEntry&) = delete;
  ~PhysDbKeyEntry() { SetTarget({}); }

  const Target& GetTarget() const { return target_; }
  // Null for a definition's field.
  DictionaryField* GetField() const;
  // The entry's uses move along.
  void SetTarget(Target target);

  // Only a dictionary's field can be used. Both answer whether the count has changed.
  bool BeginUse();
  bool EndUse();
  uint32_t GetUseCount() const { return use_count_; }

 private:
  Target target_;
  uint32_t use_count_ = 0;
};

enum class FieldKind : bool {
  kConstant,  // a formula that reads no database field
  kPerRecord,
};

class PhysDbFieldSet {
 public:
  struct Change {
    std::optional<QualifiedNameEntry> before;
    std::optional<QualifiedNameEntry> after;
  };
  // An entry that has lost its field comes with neither description.
  using Listener = std::function<void(PhysDbKeyEntry&, const Change&)>;
  // Whether the user wants to go on without some fields of the dictionary at that path.
  using Confirmation = std::function<bool(TextView dictionary_path)>;

  // The fields are borrowed, and each is there once.
  const PtrArray<DictionaryField>& GetFields() const { return fields_; }
  void AddField(DictionaryField& field) { InsertField(field, fields_.size()); }
  void InsertField(DictionaryField& field, size_t position);
  void RemoveField(const DictionaryField& field) { fields_.Remove(&field); }
  DictionaryField* FindFieldById(uint32_t id) const;
  std::vector<DictionaryField*> GetFieldsOfKind(FieldKind kind) const;

  // An entry stays where it is until it is removed.
  PhysDbKeyEntry* FindKeyEntry(PhysDbKeyEntry::Target target);
  PhysDbKeyEntry& FindOrAddKeyEntry(PhysDbKeyEntry::Target target);
  void RemoveKeyEntry(const PhysDbKeyEntry& entry);

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // Reports the entries whose field no longer belongs to a table, once the user has agreed; kUserDeclined
  // otherwise. Without `confirm` the question goes to a message box, which never says yes.
  CSErrorCode ConfirmOrphanedKeyEntries(const PhysDbDatabase& database, const Confirmation& confirm = {});
  // Moves each entry of a listed field to its counterpart in the database's view, then reports those without
  // one.
  void RebindKeyEntries(const PhysDbDatabase& database);

 private:
  void Rebind(PhysDbKeyEntry& entry, DictionaryField& counterpart);
  void ReportLost(const std::vector<PhysDbKeyEntry*>& entries) const;

  PtrArray<DictionaryField> fields_;
  std::list<PhysDbKeyEntry> key_entries_;
  Listener listener_;
};

}  // namespace dictdriver
