// The tables of a set of definitions as a designer lists them. The definitions outlive all of this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <vector>

#include "physdb/schema/definitions/definition_set.h"
#include "tolib/object.h"
#include "tolib/options.h"

namespace dictdriver {

// Some fields of a table, such as the key of one of its indexes.
class DesignerTableEntry : public CSObjectWithID {
 public:
  // A number beyond `source` is passed over.
  DesignerTableEntry(uint32_t id, std::span<const uint16_t> field_numbers,
                     std::span<const PhysDbFieldDef> source);

  const PtrArray<const PhysDbFieldDef>& GetFields() const { return fields_; }

 private:
  PtrArray<const PhysDbFieldDef> fields_;
};

class DesignerTable {
 public:
  explicit DesignerTable(const PhysDbTableDef& definition);

  const PhysDbTableDef& GetDefinition() const { return definition_; }
  TextView GetName() const { return GetHandleTextString(definition_.name); }
  // The name, for a table without one.
  TextView GetAlias() const { return definition_.alias.empty() ? GetName() : TextView(definition_.alias); }
  // One for each index, with its position as id.
  const std::list<DesignerTableEntry>& GetEntries() const { return entries_; }

  // Counts the links that are attached to it.
  void BeginUse() { ++use_count_; }
  void EndUse() { use_count_ -= use_count_ > 0 ? 1 : 0; }
  uint32_t GetUseCount() const { return use_count_; }

 private:
  const PhysDbTableDef& definition_;
  std::list<DesignerTableEntry> entries_;
  uint32_t use_count_ = 0;
};

class DesignerTableList {
 public:
  using Members = std::vector<DesignerTable*>;

  // Starts with every table of `owner`.
  explicit DesignerTableList(const PhysDbDefinitionSet& owner);

  const PhysDbDefinitionSet& GetOwner() const { return owner_; }

  DesignerTable& Insert(const PhysDbTableDef& definition);
  // False for a member that is still in use, which stays.
  bool Remove(const DesignerTable& member);
  bool RemoveAll();

  // As inserted unless the options sort table names; then by alias where they show descriptions, else by
  // name. Case is ignored.
  const Members& GetListToShow(const DatabaseOptions& options) const;
  // The aliases of that list.
  CString JoinWithLineBreaks(const DatabaseOptions& options) const { return Join(options, u"\r\n"); }
  CString JoinWithCommas(const DatabaseOptions& options) const { return Join(options, u","); }

  // Where the designer shows the list.
  const OptionRect& GetRectangle() const { return rectangle_; }
  void SetRectangle(const OptionRect& rectangle) { rectangle_ = rectangle; }

 private:
  CString Join(const DatabaseOptions& options, TextView separator) const;

  const PhysDbDefinitionSet& owner_;
  std::list<DesignerTable> tables_;
  Members unsorted_;
  Members by_name_;
  Members by_alias_;
  OptionRect rectangle_{};
};

}  // namespace dictdriver
