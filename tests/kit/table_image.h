#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "dictionary/storage/table_files.h"
#include "modules/xbase/format/dbf.h"
#include "platform/bytes.h"

namespace dictdriver::kit {

// The files of one dictionary table, made in memory. Throws std::invalid_argument for a value that is wider
// than its column; a memo may have any length.
class TableImage {
 public:
  explicit TableImage(const TableSchema& schema);

  template <typename Row>
  void Add(Row& row) {
    records_.resize(records_.size() + layout_.record_length, ' ');
    ++layout_.record_count;
    size_t column = 0;
    std::apply([&](const auto&... values) { (Put(layout_.columns[column++], values), ...); }, row.Columns());
  }

  Bytes File(TableFileKind kind) const;

 private:
  void Put(const xbase::Column& column, uint32_t number);
  void Put(const xbase::Column& column, TextView text);
  MutableBytes LastRecord() { return MutableBytes(records_).last(layout_.record_length); }
  uint32_t AppendMemo(std::string_view text);
  Bytes IndexFile() const;

  const TableSchema& schema_;
  xbase::DbfLayout layout_;
  Bytes records_;
  Bytes memos_;
};

}  // namespace dictdriver::kit
