#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "dictionary/model/link.h"
#include "physdb/connection/designer/table_list.h"
#include "physdb/schema/definitions/definition_set.h"

namespace dictdriver {

// One end of a link that is being edited: a table, of which it holds a use, and some of its fields.
class DesignerLinkEnd {
 public:
  DesignerLinkEnd() = default;
  DesignerLinkEnd(const DesignerLinkEnd&) = delete;
  DesignerLinkEnd& operator=(const DesignerLinkEnd&) = delete;
  ~DesignerLinkEnd() { SetTable(nullptr); }

  DesignerTable* GetTable() const { return table_; }
  // The fields of the old table go with it.
  void SetTable(DesignerTable* table);

  const std::vector<uint16_t>& GetFieldNumbers() const { return field_numbers_; }
  // Null at or beyond the count.
  const PhysDbFieldDef* GetField(size_t position) const;
  // Both refuse a field that the table lacks; the second also a position beyond the count.
  bool Add(uint16_t field_number) { return InsertAt(field_number, field_numbers_.size()); }
  bool InsertAt(uint16_t field_number, size_t position);
  void RemoveAt(size_t position);
  void Remove(uint16_t field_number) { std::erase(field_numbers_, field_number); }
  void RemoveAll() { field_numbers_.clear(); }

 private:
  DesignerTable* table_ = nullptr;
  std::vector<uint16_t> field_numbers_;
};

// A link between two tables of a DesignerTableList, while a designer works on it.
struct DesignerLinkSet {
  // None until it has both tables.
  std::optional<PhysDbLinkDef> ToLinkDefinition() const;

  // Shows each problem in a message box, and answers the first. Besides what ValidateLink finds: unless both
  // tables lie on one server, the link needs an index of the second.
  CSErrorCode Validate(const PhysDbDefinitionSet& definitions) const;

  DesignerLinkEnd from;
  DesignerLinkEnd to;
  LinkCodes codes;
  std::optional<uint16_t> index_number;
};

}  // namespace dictdriver
