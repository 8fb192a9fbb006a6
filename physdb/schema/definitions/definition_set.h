#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <vector>

#include "physdb/schema/definitions/table_definition.h"
#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

// Whether a link is the only one that leaves its table.
enum class LinkDefKind : uint8_t { kSingle, kOneOfSeveral };

// Looks fields of one table up in the key fields of another. Both are named by field number.
struct PhysDbLinkDef {
  // Each answers whether that has changed the link.
  bool AddIndexField(uint16_t number);
  bool RemoveIndexField(uint16_t number) { return std::erase(index_fields, number) > 0; }

  uint32_t from_table_id = 0;
  std::vector<uint16_t> from_fields;
  uint32_t to_table_id = 0;
  std::vector<uint16_t> index_fields;
  LinkDefKind kind = LinkDefKind::kSingle;
};

enum class Report : bool { kSilently, kToUser };

// The tables of a connection and the links between them. A definition stays where it is until it is removed.
class PhysDbDefinitionSet {
 public:
  const std::list<PhysDbTableDef>& GetTables() const { return tables_; }
  const std::list<PhysDbLinkDef>& GetLinks() const { return links_; }
  // `position` is below the count.
  PhysDbTableDef& GetTable(size_t position) {
    return *std::next(tables_.begin(), static_cast<ptrdiff_t>(position));
  }

  // A table without an alias is called after its file. An alias that is taken gets a number, and the user is
  // told when the options do not ask for automatic aliases.
  PhysDbTableDef& AddTable(PhysDbTableDef table);
  // Hands the table over, and leaves its links. None when it is not one of these.
  std::optional<PhysDbTableDef> UnlinkTableDefinition(const PhysDbTableDef& table);

  // The first match, regardless of case, or null.
  const PhysDbTableDef* FindTableByID(uint32_t id) const;
  const PhysDbTableDef* FindTableByName(TextView alias) const;
  const PhysDbTableDef* FindTableByFileName(TextView file_name) const;
  const PhysDbTableDef* FindTableByPath(TextView path, TextView default_directory = {}) const;

  PhysDbLinkDef& AddLink(PhysDbLinkDef link);
  const PhysDbLinkDef* FindLink(uint32_t from_table_id, uint32_t to_table_id) const;
  // Those that leave the table or arrive at it.
  std::vector<const PhysDbLinkDef*> FindLinksOfTable(uint32_t table_id) const;
  void RemoveLinksOfTable(uint32_t table_id);
  void RemoveLinkDefinition(const PhysDbLinkDef& link);
  void AssignLinkKinds();

  // The first fault of `link`, which need not be one of these. kLinkKeyLengthMismatch is only a warning.
  CSErrorCode ValidateLink(const PhysDbLinkDef& link, Report report) const;

 private:
  CString MakeUnusedAlias(TextView alias) const;
  bool HasParallelLink(const PhysDbLinkDef& link) const;
  CSErrorCode FindFault(const PhysDbLinkDef& link) const;

  std::list<PhysDbTableDef> tables_;
  std::list<PhysDbLinkDef> links_;
};

}  // namespace dictdriver
