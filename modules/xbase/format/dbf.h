// dBASE tables (.dbf): the header, and the text in which a record holds its values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/civil_time.h"

namespace dictdriver::xbase {

enum class ColumnType : char {
  kCharacter = 'C',
  kNumeric = 'N',
  kFloat = 'F',
  kDate = 'D',
  kLogical = 'L',
  kMemo = 'M',
};

struct Column {
  std::string name;
  ColumnType type = ColumnType::kCharacter;
  uint8_t width = 0;
  uint8_t decimals = 0;
  uint32_t offset = 0;  // in the record; DbfLayout sets it

  bool IsNumeric() const { return type == ColumnType::kNumeric || type == ColumnType::kFloat; }
};

enum class DbfVersion : uint8_t { kPlain = 0x03, kLevel3Memos = 0x83, kLevel4Memos = 0x8B };

struct DbfLayout {
  static constexpr size_t kLongestHeader = UINT16_MAX;
  static constexpr size_t kLongestName = 10;

  // `start` holds at least the header. Throws DamagedFile, also when the file is too short for its records.
  static DbfLayout Parse(ByteView start, uint64_t file_size);

  // An empty table. Nothing when the format cannot hold the columns.
  static std::optional<DbfLayout> For(std::vector<Column> columns, bool has_index);

  // The first column of that name, ignoring case, or null.
  const Column* Find(std::string_view name) const;

  // Records are numbered from 1.
  uint64_t RecordOffset(uint32_t number) const {
    return header_length + (uint64_t{number} - 1) * record_length;
  }

  // The whole file around `records`, which lie end to end.
  Bytes Encode(ByteView records) const;

  DbfVersion version = DbfVersion::kPlain;
  bool has_index = false;
  uint32_t record_count = 0;
  uint16_t header_length = 0;
  uint16_t record_length = 0;
  std::vector<Column> columns;
};

// One record's bytes, borrowed. A value that is blank or malformed reads as nothing.
class Record {
 public:
  explicit Record(ByteView bytes) : bytes_(AsChars(bytes)) {}

  bool IsDeleted() const { return bytes_.front() == '*'; }

  std::string_view Raw(const Column& column) const { return bytes_.substr(column.offset, column.width); }
  std::string_view Text(const Column& column) const;  // without its padding
  std::optional<double> Number(const Column& column) const;
  std::optional<platform::CivilDate> Date(const Column& column) const;
  std::optional<bool> Logical(const Column& column) const;
  uint32_t MemoBlock(const Column& column) const;  // 0 for none; throws DamagedFile

 private:
  std::string_view bytes_;
};

// A new record is all blanks. Both answer false, and change nothing, when the value is too wide.
bool PutText(MutableBytes record, const Column& column, std::string_view text);
bool PutNumber(MutableBytes record, const Column& column, double number);

// Right-justified. Nothing when it is not finite or too wide.
std::optional<std::string> NumberText(double number, size_t width, int decimals);

// Today as the three bytes that the headers of tables and indexes hold.
void StoreToday(MutableBytes header, size_t offset);

}  // namespace dictdriver::xbase
