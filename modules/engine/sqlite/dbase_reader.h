#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "modules/engine/rows/cell_value.h"
#include "modules/engine/sql/select.h"
#include "modules/xbase/format/dbf_reader.h"
#include "modules/xbase/format/dbt.h"

namespace dictdriver::engine {

// Some columns of a dBASE file, in the forms in which an SQLite file would hold them. Records count from 0.
// Failures are thrown as EngineError, and name the file.
class DbaseReader {
 public:
  // Opens the memo file only if one of the columns needs it.
  DbaseReader(const CString& path, std::span<const ColumnRef> columns);

  uint32_t record_count() const { return table_.layout().record_count; }

  // The first record from `record` on that is not deleted; record_count() when there is none.
  uint32_t SkipDeleted(uint32_t record);

  // The cell lasts until the next call.
  Cell Read(uint32_t record, size_t column);

 private:
  struct Column {
    xbase::Column stored;
    TypeFamily declared;
  };

  Cell ReadValue(xbase::Record record, const Column& column);
  Cell Decoded(std::string_view ansi, TypeFamily declared);
  Cell IsoDate(std::string_view digits);

  CString path_;
  xbase::DbfReader table_;
  std::optional<xbase::MemoFile> memos_;
  std::vector<Column> columns_;
  std::string text_;
};

}  // namespace dictdriver::engine
