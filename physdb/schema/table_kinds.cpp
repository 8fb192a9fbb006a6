/*
 * Translates between the three ways a table's kind is expressed: a dictionary record, a stream tag
 * and a class to construct. Loading from the dictionary or a stream first finds the kind, then has
 * CreatePhysicalTable build the object. StreamTagOf alone pairs kinds with tags; the reverse
 * lookup searches its answers.
 */
#include "physdb/schema/table_kinds.h"

namespace dictdriver {

PhysDbTableKind TableKindOf(const PhysicalTableRecord& record) {
  // The order decides: a record with a dictionary location and a server_id of 5 is kDictLoc, since
  // the id counts only when both locations are empty.
  if (!record.dictionary_location.empty()) return PhysDbTableKind::kDictLoc;
  if (!record.directory_location.empty()) return PhysDbTableKind::kDirLoc;
  return record.server_id == 0 ? PhysDbTableKind::kFile : PhysDbTableKind::kServer;
}

std::optional<PhysDbTableKind> TableKindOf(DictionaryModelStreamTag tag) {
  using enum PhysDbTableKind;
  // A kind left out here could not be found by its tag.
  for (const PhysDbTableKind kind : {kFile, kDictLoc, kDirLoc, kServer}) {
    if (StreamTagOf(kind) == tag) return kind;
  }
  return std::nullopt;
}

DictionaryModelStreamTag StreamTagOf(PhysDbTableKind kind) {
  switch (kind) {
    case PhysDbTableKind::kDictLoc: return DictionaryModelStreamTag::kDictLocTable;
    case PhysDbTableKind::kDirLoc: return DictionaryModelStreamTag::kDirLocTable;
    case PhysDbTableKind::kServer: return DictionaryModelStreamTag::kServerTable;
    case PhysDbTableKind::kFile: break;
  }
  return DictionaryModelStreamTag::kFileTable;
}

std::unique_ptr<PhysDbTable> CreatePhysicalTable(PhysDbTableKind kind, PhysDbTableList& owner, uint32_t id) {
  switch (kind) {
    case PhysDbTableKind::kDictLoc: return std::make_unique<PhysDbDictLocTable>(owner, id);
    case PhysDbTableKind::kDirLoc: return std::make_unique<PhysDbDirLocTable>(owner, id);
    case PhysDbTableKind::kServer: return std::make_unique<PhysDbServerTable>(owner, id);
    case PhysDbTableKind::kFile: break;
  }
  return std::make_unique<PhysDbFileTable>(owner, id);
}

}  // namespace dictdriver
