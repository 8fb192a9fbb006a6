// The older way to say where tables live: two locations for each table number.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <variant>

#include "physdb/schema/server_logon_info.h"
#include "platform/text.h"

namespace dictdriver {

// What the texts and numbers mean is up to the driver module that wrote them.
using LocationTexts = std::array<CString, 3>;

struct DictTableLocation {
  static constexpr TextView kKind = u"DICT";
  CString path;
};

struct FileTableLocation {
  static constexpr TextView kKind = u"FILE";
  LocationTexts texts;
  CString path;
  uint16_t value = 0;
};

struct SqlTableLocation {
  static constexpr TextView kKind = u"SQL";
  LocationTexts texts;
  ServerLogonTexts logon;
  uint32_t owner_id = 0;
  uint16_t value = 0;
  std::array<uint32_t, 2> further_values{};
};

using TableLocation = std::variant<std::monostate, DictTableLocation, FileTableLocation, SqlTableLocation>;

enum class LocationSlot : uint8_t { kFirst, kSecond };

struct TableLocationNode {
  static constexpr uint16_t kFree = 0xFFFF;

  bool IsEmpty() const;
  // Empty when there is no such location.
  TextView GetKindName(LocationSlot slot) const;
  TableLocation& At(LocationSlot slot) { return locations[static_cast<size_t>(slot)]; }
  const TableLocation& At(LocationSlot slot) const { return locations[static_cast<size_t>(slot)]; }

  uint16_t key = kFree;
  std::array<TableLocation, 2> locations;
};

// It always has a first node, which starts free. Nodes stay where they are.
class TableLocationList {
 public:
  TableLocationNode& AppendNode(TableLocationNode node = {});
  // The first with that key, or null.
  const TableLocationNode* FindNode(uint16_t key) const;
  TextView GetKindName(uint16_t key, LocationSlot slot) const;

  // The dictionary is table 0, and takes over the first node.
  void SetDictLocation(DictTableLocation location, LocationSlot slot);
  void SetFileLocation(uint16_t key, FileTableLocation location, LocationSlot slot);
  void SetSqlLocation(uint16_t key, SqlTableLocation location, LocationSlot slot);

  // Null when the location is missing or of another kind.
  const DictTableLocation* GetDictLocation(LocationSlot slot) const;
  const FileTableLocation* GetFileLocation(uint16_t key, LocationSlot slot) const;
  const SqlTableLocation* GetSqlLocation(uint16_t key, LocationSlot slot) const;

 private:
  TableLocationNode& NodeFor(uint16_t key);

  std::list<TableLocationNode> nodes_ = {TableLocationNode()};
};

}  // namespace dictdriver
