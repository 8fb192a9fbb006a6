/*
 * Holds the tables of a connection and the links between them, and checks whether a link can work.
 * Links name tables by id and fields by position, and nothing here keeps the two lists in step:
 * after a table is unlinked, its links stay until they are removed, and ValidateLink answers
 * kLinkTableMissing for them. Searches are linear and return addresses inside the lists. Link
 * kinds are only as fresh as the last call of AssignLinkKinds.
 */
#include "physdb/schema/definitions/definition_set.h"

#include <algorithm>
#include <map>
#include <utility>

#include "dictionary/storage/file_path.h"
#include "tolib/messages.h"
#include "tolib/options.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

// The pointer leads into the list itself, so it holds until that entry is erased; other additions
// and removals leave it alone.
template <typename Definition, typename Predicate>
const Definition* FindFirst(const std::list<Definition>& definitions, Predicate matches) {
  const auto found = std::find_if(definitions.begin(), definitions.end(), matches);
  return found == definitions.end() ? nullptr : &*found;
}

bool NamesTable(const PhysDbLinkDef& link, uint32_t table_id) {
  return link.from_table_id == table_id || link.to_table_id == table_id;
}

// Numbers beyond the table's fields add nothing: with fields of 4 and 10 bytes, the numbers 0, 1
// and 7 give 14.
size_t KeyLength(const PhysDbTableDef& table, const std::vector<uint16_t>& field_numbers) {
  size_t length = 0;
  for (const uint16_t number : field_numbers) {
    if (number < table.fields.size()) length += table.fields[number].native.byte_size;
  }
  return length;
}

}  // namespace

bool PhysDbLinkDef::AddIndexField(uint16_t number) {
  if (std::ranges::find(index_fields, number) != index_fields.end()) return false;
  index_fields.push_back(number);
  return true;
}

CString PhysDbDefinitionSet::MakeUnusedAlias(TextView alias) const {
  CString unused(alias);
  // Each try appends to the original alias, not to the last try, and the search ignores case: with
  // "Orders" and "ORDERS_1" held, "orders" becomes "orders_2".
  for (int64_t number = 1; FindTableByName(unused); ++number)
    unused = CString(alias) + u'_' + IntegerText(number);
  return unused;
}

PhysDbTableDef& PhysDbDefinitionSet::AddTable(PhysDbTableDef table) {
  const CString name = table.name.value_or(CString());
  const CString wanted = !table.alias.empty() ? table.alias
                         : table.server       ? name
                                              : FilePath(name).GetBaseName();
  // The table is not in the list yet, so its own alias cannot count as taken.
  table.alias = MakeUnusedAlias(wanted);
  if (table.alias != wanted && !DesignerOptions::Instance().GetDatabaseOptions().aliases) {
    ReportError(CSErrorCode::kTableNameReplaced, {name, wanted, table.alias});
  }
  return tables_.emplace_back(std::move(table));
}

// Goes by address, so an equal copy of a held definition is not found. Once the node is erased,
// the caller's `table` refers to nothing if it was the held one.
std::optional<PhysDbTableDef> PhysDbDefinitionSet::UnlinkTableDefinition(const PhysDbTableDef& table) {
  const auto found =
      std::ranges::find_if(tables_, [&](const PhysDbTableDef& held) { return &held == &table; });
  if (found == tables_.end()) return std::nullopt;
  PhysDbTableDef unlinked = std::move(*found);
  tables_.erase(found);
  return unlinked;
}

const PhysDbTableDef* PhysDbDefinitionSet::FindTableByID(uint32_t id) const {
  return FindFirst(tables_, [&](const PhysDbTableDef& table) { return table.id == id; });
}

const PhysDbTableDef* PhysDbDefinitionSet::FindTableByName(TextView alias) const {
  return FindFirst(tables_,
                   [&](const PhysDbTableDef& table) { return CompareTextNoCase(table.alias, alias) == 0; });
}

const PhysDbTableDef* PhysDbDefinitionSet::FindTableByFileName(TextView file_name) const {
  return FindFirst(tables_, [&](const PhysDbTableDef& table) {
    return CompareTextWithHandle(file_name, table.name, Case::kIgnore);
  });
}

const PhysDbTableDef* PhysDbDefinitionSet::FindTableByPath(TextView path, TextView default_directory) const {
  // A table whose path cannot be made is passed over. A server table is compared by its bare name,
  // which is its full path.
  return FindFirst(tables_, [&](const PhysDbTableDef& table) {
    const CSResult<CString> full_path = GetTableFullPath(table, default_directory);
    return full_path && CompareTextNoCase(*full_path, path) == 0;
  });
}

PhysDbLinkDef& PhysDbDefinitionSet::AddLink(PhysDbLinkDef link) {
  return links_.emplace_back(std::move(link));
}

const PhysDbLinkDef* PhysDbDefinitionSet::FindLink(uint32_t from_table_id, uint32_t to_table_id) const {
  return FindFirst(links_, [&](const PhysDbLinkDef& link) {
    return link.from_table_id == from_table_id && link.to_table_id == to_table_id;
  });
}

std::vector<const PhysDbLinkDef*> PhysDbDefinitionSet::FindLinksOfTable(uint32_t table_id) const {
  std::vector<const PhysDbLinkDef*> found;
  for (const PhysDbLinkDef& link : links_) {
    if (NamesTable(link, table_id)) found.push_back(&link);
  }
  return found;
}

void PhysDbDefinitionSet::RemoveLinksOfTable(uint32_t table_id) {
  links_.remove_if([&](const PhysDbLinkDef& link) { return NamesTable(link, table_id); });
}

void PhysDbDefinitionSet::RemoveLinkDefinition(const PhysDbLinkDef& link) {
  // The address is copied first because `link` may be the very entry that is removed while the
  // search goes on.
  links_.remove_if([address = &link](const PhysDbLinkDef& held) { return &held == address; });
}

// Counts first and assigns afterwards, since a kind also depends on links further down the list.
// With links from 1 to 2, 1 to 3 and 2 to 3, the first two become kOneOfSeveral and the last
// kSingle.
void PhysDbDefinitionSet::AssignLinkKinds() {
  std::map<uint32_t, size_t> leaving;
  for (const PhysDbLinkDef& link : links_) ++leaving[link.from_table_id];
  for (PhysDbLinkDef& link : links_) {
    link.kind = leaving[link.from_table_id] > 1 ? LinkDefKind::kOneOfSeveral : LinkDefKind::kSingle;
  }
}

bool PhysDbDefinitionSet::HasParallelLink(const PhysDbLinkDef& link) const {
  return std::ranges::any_of(links_, [&](const PhysDbLinkDef& other) {
    // The link is left out by address, so a held link does not clash with itself, but a copy of
    // one clashes with the original.
    return &other != &link && other.from_table_id == link.from_table_id &&
           other.to_table_id == link.to_table_id;
  });
}

CSErrorCode PhysDbDefinitionSet::FindFault(const PhysDbLinkDef& link) const {
  const PhysDbTableDef* from = FindTableByID(link.from_table_id);
  const PhysDbTableDef* to = FindTableByID(link.to_table_id);
  if (!from || !to) return CSErrorCode::kLinkTableMissing;
  if (from == to) return CSErrorCode::kLinkToSameTable;
  if (link.from_fields.empty() || HasParallelLink(link)) return CSErrorCode::kLinkDuplicate;
  // Only tables on one server need as many index fields as from fields. Since from_fields is not
  // empty here, an empty index list on one server already ends as a count mismatch.
  if (AreOnSameServer(*from, *to) && link.from_fields.size() != link.index_fields.size()) {
    return CSErrorCode::kLinkFieldCountMismatch;
  }
  return link.index_fields.empty() ? CSErrorCode::kLinkIndexMissing : CSErrorCode::kOk;
}

CSErrorCode PhysDbDefinitionSet::ValidateLink(const PhysDbLinkDef& link, Report report) const {
  if (const CSErrorCode fault = FindFault(link); Failed(fault)) {
    if (report == Report::kToUser) ReportError(fault);
    return fault;
  }
  // Neither search gives null, because FindFault has found both tables. The totals are compared,
  // not the single fields: 4 and 6 bytes match one field of 10.
  const size_t from_length = KeyLength(*FindTableByID(link.from_table_id), link.from_fields);
  const size_t to_length = KeyLength(*FindTableByID(link.to_table_id), link.index_fields);
  if (from_length == to_length) return CSErrorCode::kOk;
  if (report == Report::kToUser) ReportError(CSErrorCode::kLinkKeyLengthMismatch, {from_length, to_length});
  return CSErrorCode::kLinkKeyLengthMismatch;
}

}  // namespace dictdriver
