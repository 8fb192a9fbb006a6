// The 26 dBASE tables that a dictionary consists of: their columns, index tags and place in the container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/text.h"

namespace dictdriver {

// In the order of their streams in a container.
enum class TableId : uint8_t {
  kHeader,                // plc
  kViews,                 // vw
  kViewTables,            // vtb
  kViewQueries,           // vqr
  kViewGraphics,          // vgp
  kViewLinks,             // vlk
  kTables,                // tbl
  kQueries,               // qry
  kGraphics,              // gph
  kLinks,                 // lnk
  kTableFields,           // tfd
  kLinkFields,            // lfd
  kLinkIndexes,           // ldx
  kFields,                // fld
  kPhysicalTables,        // ptb
  kServers,               // psv
  kPhysicalTableFields,   // ptf
  kPhysicalTableIndexes,  // ptx
  kIndexes,               // pdx
  kIndexFields,           // pxf
  kFieldDescriptions,     // pfd
  kFormulas,              // pfm
  kParameters,            // ppm
  kPhysicalTableParams,   // ptp
  kSecurity,              // scr
  kBrowseData,            // dta
};
inline constexpr size_t kTableCount = 26;

// A container may hold these two, but they are never read.
constexpr bool IsParameterTable(TableId table) {
  return table == TableId::kParameters || table == TableId::kPhysicalTableParams;
}

enum class DictionaryXBaseFieldType : char { kCharacter = 'C', kNumeric = 'N', kMemo = 'M' };

// How a column's value lies in the in-memory record.
enum class ColumnKind : uint8_t {
  kUInt16,
  kUInt32,
  kLetter,     // one character, without a terminator
  kText,       // zero-terminated ANSI
  kMemo,       // as kText; a text that does not fit is a read error
  kMemoToCut,  // as kText; a text that does not fit is cut
};

// All names are literals, so the xBase module can take them as zero-terminated texts.
struct ColumnSchema {
  TextView name;
  ColumnKind kind;
  uint16_t width;  // in the file
  uint16_t bytes;  // in the in-memory record, where the columns follow each other without gaps

  constexpr DictionaryXBaseFieldType FieldType() const {
    switch (kind) {
      case ColumnKind::kUInt16:
      case ColumnKind::kUInt32: return DictionaryXBaseFieldType::kNumeric;
      case ColumnKind::kMemo:
      case ColumnKind::kMemoToCut: return DictionaryXBaseFieldType::kMemo;
      default: return DictionaryXBaseFieldType::kCharacter;
    }
  }
  constexpr bool IsMemo() const { return FieldType() == DictionaryXBaseFieldType::kMemo; }
};

struct TagSchema {
  TextView name;
  TextView first_key;
  TextView second_key;  // empty for a key of one column
};

struct TableSchema {
  TableId id;
  TextView name;
  uint16_t number;  // selects its data and index streams in a container
  std::span<const ColumnSchema> columns;
  std::span<const TagSchema> tags;

  bool HasMemo() const;
  // The positions in `columns` of the tag's key columns, in key order.
  std::vector<size_t> KeyColumns(const TagSchema& tag) const;
};

const TableSchema& GetTableSchema(TableId table);
// Indexed by TableId.
std::span<const TableSchema> AllTableSchemas();

}  // namespace dictdriver
