#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "dictionary/storage/table_schemas.h"
#include "platform/text.h"

namespace dictdriver {

// One row of a dictionary table in the layout that the xBase module reads into and writes from.
class RecordBuffer {
 public:
  explicit RecordBuffer(const TableSchema& schema);

  void Clear();
  uint8_t* Data() { return bytes_.data(); }
  size_t OffsetOf(size_t column) const { return offsets_[column]; }
  std::span<uint8_t> BytesOf(size_t column);
  std::span<const uint8_t> BytesOf(size_t column) const;

  // Of a numeric column or a letter.
  uint32_t GetNumber(size_t column) const;
  void SetNumber(size_t column, uint32_t value);
  // Of a text or memo column. A text that does not fit with its terminator is cut.
  CString GetText(size_t column) const;
  void SetText(size_t column, TextView text);
  // False when it was cut.
  bool SetAnsiText(size_t column, std::string_view text);

  // `Row` is the row type of this table.
  template <typename Row>
  Row Decode() const {
    Row record;
    size_t column = 0;
    std::apply([&](auto&... members) { (Get(column++, members), ...); }, record.Columns());
    return record;
  }

  template <typename Row>
  void Encode(Row record) {
    size_t column = 0;
    std::apply([&](const auto&... members) { (Set(column++, members), ...); }, record.Columns());
  }

 private:
  template <typename Number>
  void Get(size_t column, Number& number) const {
    number = static_cast<Number>(GetNumber(column));
  }
  void Get(size_t column, CString& text) const { text = GetText(column); }
  void Set(size_t column, uint32_t number) { SetNumber(column, number); }
  void Set(size_t column, TextView text) { SetText(column, text); }

  std::vector<size_t> offsets_;  // one more than there are columns
  std::vector<uint8_t> bytes_;
};

}  // namespace dictdriver
