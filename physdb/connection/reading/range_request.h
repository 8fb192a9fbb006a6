#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "dictdriver/value_types.h"
#include "platform/bytes.h"
#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

class DictionaryField;
class DictionaryLink;
class PhysDbField;
class PhysDbTable;

struct ValueRange {
  enum class Match : uint8_t { kBetween, kPattern, kPrefix };

  CString low;
  CString high;
  Match match = Match::kBetween;

  bool operator==(const ValueRange&) const = default;
};

// The values that a client wants of one field.
struct RangeItem {
  const PhysDbField* field = nullptr;
  std::vector<ValueRange> ranges;
};

// The same as a data source receives it. A pattern or a prefix has its marker in front of both ends.
struct FieldRangeRecord {
  CString name;
  DbValueType value_type = DB_TYPE_STRING;
  uint16_t value_size = 0;
  std::vector<ValueRange> ranges;
};

struct TableRangeRecord {
  const PhysDbTable* table = nullptr;
  FieldRangeRecord field;
};

// The values of a link's fields, each at its field's size, followed by a zero.
struct LinkKey {
  bool IsComplete() const;

  Bytes bytes;
  std::vector<bool> has_value;  // for each field
};

// Null for a field without a value.
using FieldValueReader = std::function<std::optional<Bytes>(DictionaryField&)>;

// One physical table's part in a read: how it is reached, and through which of its indexes. An index is known
// by its position in the table.
class PhysDbRangeRequest {
 public:
  static constexpr size_t kUnlinked = 0;
  static constexpr size_t kFirstLevel = 1;

  enum class Kind : bool { kOnTheWay, kNeededByFields };

  // The table is loaded, and outlives the request.
  PhysDbRangeRequest(PhysDbTable& table, Kind kind) : table_(table), kind_(kind) {}

  PhysDbTable& GetTable() const { return table_; }
  Kind GetKind() const { return kind_; }
  size_t GetLevel() const { return level_; }
  void SetLevel(size_t level) { level_ = level; }
  // Forgets the level and the link.
  void Reset();

  // `link` is open, and leads to this table. kGeneralFailure unless its fields come from exactly one table.
  CSErrorCode BuildFromLink(const DictionaryLink& link);
  bool IsBuiltFromLink() const { return link_ != nullptr; }
  // Both are null unless the request was built from a link.
  const DictionaryLink* GetLink() const { return link_; }
  PhysDbTable* GetOtherTable() const { return other_table_; }
  LinkKey BuildKey(const FieldValueReader& read_value) const;

  const std::vector<size_t>& GetIndexNumbers() const { return index_numbers_; }
  // Takes the index whose leading key fields have the most items, and those items' ranges. A server table
  // keeps each index that was the best so far. Any other table does nothing unless it is of the first level.
  void ChooseRangeIndex(std::span<const RangeItem> items);
  // For a table of the first level only.
  void UseChosenIndex(size_t index_number);

  const std::vector<FieldRangeRecord>& GetKeyRanges() const { return key_ranges_; }
  void SetKeyRanges(std::span<const RangeItem* const> items);
  // For a source that is told the ranges of all its tables at once.
  void AppendKeyRanges(std::vector<TableRangeRecord>& records) const;

 private:
  PhysDbTable& table_;
  Kind kind_;
  size_t level_ = kUnlinked;
  const DictionaryLink* link_ = nullptr;
  PhysDbTable* other_table_ = nullptr;
  std::vector<size_t> index_numbers_;
  std::vector<FieldRangeRecord> key_ranges_;
};

}  // namespace dictdriver
