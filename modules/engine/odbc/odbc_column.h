#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modules/engine/odbc/odbc_handle.h"
#include "modules/engine/rows/row.h"

namespace dictdriver::engine {

// One column of an executed statement, which it borrows. Numbers and bytes are fetched as such, and all else
// as text, in which ODBC spells dates and times as ISO 8601 does. Failures are thrown as EngineError.
class OdbcColumn {
 public:
  // `number` counts from 1.
  OdbcColumn(const OdbcHandle& statement, SQLUSMALLINT number);

  // Has each fetch deliver that many values. Without this call they are asked for one by one.
  void BindBlock(size_t row_count);

  // Adds the value that the latest fetch has for `row_in_block`.
  void CopyTo(Row& row, size_t row_in_block) const;

 private:
  size_t TerminatorSize() const { return c_type_ == SQL_C_WCHAR ? sizeof(char16_t) : 0; }
  bool Fits(SQLLEN length, size_t buffer_size) const;
  std::optional<std::string> ReadWhole() const;
  void Add(Row& row, std::optional<std::string_view> bytes) const;

  const OdbcHandle& statement_;
  SQLUSMALLINT number_;
  SQLSMALLINT c_type_;
  size_t width_;  // of a value in the block
  std::vector<char> block_;
  std::vector<SQLLEN> lengths_;
};

}  // namespace dictdriver::engine
