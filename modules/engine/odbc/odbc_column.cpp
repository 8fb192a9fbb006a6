#include "modules/engine/odbc/odbc_column.h"

#include <utility>

namespace dictdriver::engine {
namespace {

// Longer values are the exception, and cost calls of their own.
constexpr size_t kVariableWidth = 512;
constexpr size_t kPieceSize = size_t{16} * 1024;

SQLSMALLINT CTypeOf(const OdbcHandle& statement, SQLUSMALLINT column) {
  SQLLEN sql_type = 0;
  statement.Check(
      SQLColAttribute(statement.get(), column, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &sql_type));
  switch (sql_type) {
    // Not SQL_BIGINT, which may be unsigned.
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER: return SQL_C_SBIGINT;
    case SQL_FLOAT:
    case SQL_DOUBLE: return SQL_C_DOUBLE;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return SQL_C_BINARY;
    default: return SQL_C_WCHAR;
  }
}

template <typename Number>
Number Load(std::string_view bytes) {
  Number number{};
  bytes.copy(reinterpret_cast<char*>(&number), sizeof number);
  return number;
}

std::string Utf8Of(std::string_view utf16_bytes) {
  CString text(utf16_bytes.size() / sizeof(char16_t), u'\0');
  utf16_bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(char16_t));
  return ToUtf8(text);
}

}  // namespace

OdbcColumn::OdbcColumn(const OdbcHandle& statement, SQLUSMALLINT number)
    : statement_(statement),
      number_(number),
      c_type_(CTypeOf(statement, number)),
      width_(c_type_ == SQL_C_WCHAR || c_type_ == SQL_C_BINARY ? kVariableWidth : sizeof(int64_t)) {}

void OdbcColumn::BindBlock(size_t row_count) {
  block_.resize(row_count * width_);
  lengths_.resize(row_count);
  statement_.Check(SQLBindCol(statement_.get(), number_, c_type_, block_.data(), static_cast<SQLLEN>(width_),
                              lengths_.data()));
}

void OdbcColumn::CopyTo(Row& row, size_t row_in_block) const {
  if (!block_.empty()) {
    const SQLLEN length = lengths_[row_in_block];
    if (length == SQL_NULL_DATA) return Add(row, std::nullopt);
    if (Fits(length, width_)) return Add(row, std::string_view(&block_[row_in_block * width_], length));
    statement_.Check(SQLSetPos(statement_.get(), row_in_block + 1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
  }
  Add(row, ReadWhole());
}

bool OdbcColumn::Fits(SQLLEN length, size_t buffer_size) const {
  return length >= 0 && std::cmp_less_equal(length, buffer_size - TerminatorSize());
}

std::optional<std::string> OdbcColumn::ReadWhole() const {
  std::string bytes;
  alignas(int64_t) char piece[kPieceSize];
  for (;;) {
    SQLLEN remaining = 0;
    statement_.Check(SQLGetData(statement_.get(), number_, c_type_, piece, sizeof piece, &remaining));
    if (remaining == SQL_NULL_DATA) return std::nullopt;
    if (Fits(remaining, sizeof piece)) return std::move(bytes.append(piece, remaining));
    bytes.append(piece, sizeof piece - TerminatorSize());
  }
}

void OdbcColumn::Add(Row& row, std::optional<std::string_view> bytes) const {
  if (!bytes) return row.Add({});
  switch (c_type_) {
    case SQL_C_SBIGINT: return row.Add(Cell::Integer(Load<int64_t>(*bytes)));
    case SQL_C_DOUBLE: return row.Add(Cell::Real(Load<double>(*bytes)));
    case SQL_C_BINARY: return row.Add(Cell::Blob(*bytes));
    default: return row.Add(Cell::Text(Utf8Of(*bytes)));
  }
}

}  // namespace dictdriver::engine
