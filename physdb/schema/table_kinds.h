// Which class a physical table has, and how to reach that class.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dictionary/storage/physical_records.h"
#include "physdb/schema/file_tables.h"
#include "physdb/schema/model_stream.h"
#include "physdb/schema/server_table.h"
#include "physdb/schema/table.h"

namespace dictdriver {

PhysDbTableKind TableKindOf(const PhysicalTableRecord& record);
// None for a tag that does not start a physical table.
std::optional<PhysDbTableKind> TableKindOf(DictionaryModelStreamTag tag);
DictionaryModelStreamTag StreamTagOf(PhysDbTableKind kind);

// An empty table, not yet in the list of `owner`. An id of 0 takes the dictionary's next one.
std::unique_ptr<PhysDbTable> CreatePhysicalTable(PhysDbTableKind kind, PhysDbTableList& owner, uint32_t id);

// Null when `table` is null or of another kind.
inline const PhysDbServerTable* AsServerTable(const PhysDbTable* table) {
  return dynamic_cast<const PhysDbServerTable*>(table);
}
inline const PhysDbFileTable* AsFileTable(const PhysDbTable* table) {
  return dynamic_cast<const PhysDbFileTable*>(table);
}

}  // namespace dictdriver
