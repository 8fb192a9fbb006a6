/*
 * Keeps up to two locations for each table number in a list of nodes, each location being a
 * variant that may be unset. The setters find or claim a node by its key and replace one slot,
 * leaving the other as it was. The getters return a pointer into the node, or null when the slot
 * holds another kind.
 */
#include "physdb/schema/definitions/table_location.h"

#include <algorithm>
#include <utility>

namespace dictdriver {
namespace {

// Visitor for the name of whatever a slot holds. A further kind of location needs its own kKind to
// be accepted here.
struct KindName {
  TextView operator()(std::monostate) const { return {}; }
  template <typename Location>
  TextView operator()(const Location&) const {
    return Location::kKind;
  }
};

template <typename Location>
const Location* LocationIn(const TableLocationNode* node, LocationSlot slot) {
  return node ? std::get_if<Location>(&node->At(slot)) : nullptr;
}

}  // namespace

// Looks at the slots alone: a node that has a key but no locations is empty too.
bool TableLocationNode::IsEmpty() const {
  return GetKindName(LocationSlot::kFirst).empty() && GetKindName(LocationSlot::kSecond).empty();
}

TextView TableLocationNode::GetKindName(LocationSlot slot) const { return std::visit(KindName(), At(slot)); }

TableLocationNode& TableLocationList::AppendNode(TableLocationNode node) {
  return nodes_.emplace_back(std::move(node));
}

const TableLocationNode* TableLocationList::FindNode(uint16_t key) const {
  const auto found = std::ranges::find(nodes_, key, &TableLocationNode::key);
  return found == nodes_.end() ? nullptr : &*found;
}

TableLocationNode& TableLocationList::NodeFor(uint16_t key) {
  const auto found = std::ranges::find(nodes_, key, &TableLocationNode::key);
  if (found != nodes_.end()) return *found;
  // The first node is used up before the list grows: in a new list, key 3 claims it and key 5 is
  // appended.
  TableLocationNode& node = nodes_.front().key == TableLocationNode::kFree ? nodes_.front() : AppendNode();
  node.key = key;
  return node;
}

TextView TableLocationList::GetKindName(uint16_t key, LocationSlot slot) const {
  const TableLocationNode* node = FindNode(key);
  return node ? node->GetKindName(slot) : TextView();
}

void TableLocationList::SetDictLocation(DictTableLocation location, LocationSlot slot) {
  // The first node is rekeyed whatever key it had, so this belongs before the calls that set file
  // or SQL locations: a key that had claimed the node is no longer found.
  nodes_.front().key = 0;
  nodes_.front().At(slot) = std::move(location);
}

void TableLocationList::SetFileLocation(uint16_t key, FileTableLocation location, LocationSlot slot) {
  NodeFor(key).At(slot) = std::move(location);
}

void TableLocationList::SetSqlLocation(uint16_t key, SqlTableLocation location, LocationSlot slot) {
  NodeFor(key).At(slot) = std::move(location);
}

const DictTableLocation* TableLocationList::GetDictLocation(LocationSlot slot) const {
  return LocationIn<DictTableLocation>(&nodes_.front(), slot);
}

const FileTableLocation* TableLocationList::GetFileLocation(uint16_t key, LocationSlot slot) const {
  return LocationIn<FileTableLocation>(FindNode(key), slot);
}

const SqlTableLocation* TableLocationList::GetSqlLocation(uint16_t key, LocationSlot slot) const {
  return LocationIn<SqlTableLocation>(FindNode(key), slot);
}

}  // namespace dictdriver
