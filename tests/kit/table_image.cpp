/*
 * Builds the data, memo and index files of a dBASE table in memory. Add, in the header, appends a
 * record of spaces and has Put fill its columns; memo text goes to memos_ and the record keeps its
 * block number. File encodes the data and builds the index from the records present at the call,
 * so rows have to be added before it.
 */
#include "tests/kit/table_image.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "modules/xbase/format/dbt.h"
#include "modules/xbase/format/mdx.h"
#include "platform/code_page.h"

namespace dictdriver::kit {
namespace {

constexpr size_t kMemoBlockSize = 512;
constexpr uint32_t kMemoMark = 0x0008FFFF;
// Two 32-bit numbers, the mark and the length, come before the text.
constexpr size_t kMemoHeaderSize = 8;

template <typename T>
T Required(std::optional<T> made) {
  if (!made) throw std::invalid_argument("the dBASE formats cannot hold the table");
  return std::move(*made);
}

void RequireFit(bool fits, const xbase::Column& column) {
  if (!fits) throw std::invalid_argument("a value is too wide for the column " + column.name);
}

// As other writers store them.
std::string UpperCaseName(TextView name) {
  std::string upper = ToUtf8(name);
  for (char& letter : upper) letter = ToAsciiUpper(letter);
  return upper;
}

xbase::DbfLayout LayoutOf(const TableSchema& schema) {
  std::vector<xbase::Column> columns;
  for (const ColumnSchema& column : schema.columns) {
    columns.push_back({UpperCaseName(column.name), static_cast<xbase::ColumnType>(column.FieldType()),
                       static_cast<uint8_t>(column.width)});
  }
  return Required(xbase::DbfLayout::For(std::move(columns), true));
}

}  // namespace

// schema_ is a reference that IndexFile reads later, so the schema must outlive the image.
TableImage::TableImage(const TableSchema& schema)
    : schema_(schema), layout_(LayoutOf(schema)), memos_(xbase::MemoFile::Empty()) {}

void TableImage::Put(const xbase::Column& column, uint32_t number) {
  if (column.IsNumeric()) return RequireFit(xbase::PutNumber(LastRecord(), column, number), column);
  // A letter, where 0 stands for none.
  Put(column, number == 0 ? CString() : CString(1, static_cast<char16_t>(number)));
}

void TableImage::Put(const xbase::Column& column, TextView text) {
  // The record is already filled with spaces, and an empty memo gets no block.
  if (text.empty()) return;
  const std::string ansi = platform::ToAnsi(text);
  const bool is_memo = column.type == xbase::ColumnType::kMemo;
  RequireFit(is_memo ? xbase::PutNumber(LastRecord(), column, AppendMemo(ansi))
                     : xbase::PutText(LastRecord(), column, ansi),
             column);
}

// Answers the block where the memo starts, which relies on memos_ being a whole number of blocks
// long. With 512 bytes there and 600 of text, the memo starts at block 1 and ends at byte 1120;
// padding takes the file to 1536 bytes, and the number at its start becomes 3, the next free
// block.
uint32_t TableImage::AppendMemo(std::string_view text) {
  const size_t block = memos_.size() / kMemoBlockSize;
  AppendLittle<uint32_t>(memos_, kMemoMark);
  // The stored length counts the header as well.
  AppendLittle<uint32_t>(memos_, kMemoHeaderSize + text.size());
  AppendBytes(memos_, AsBytes(text));
  const size_t next_block = (memos_.size() + kMemoBlockSize - 1) / kMemoBlockSize;
  memos_.resize(next_block * kMemoBlockSize);
  StoreLittle<uint32_t>(memos_, 0, next_block);
  return block;
}

Bytes TableImage::IndexFile() const {
  std::vector<xbase::Tag> tags;
  for (const TagSchema& tag : schema_.tags) {
    std::vector<xbase::Column> keys;
    // Positions come from the schema, so layout_.columns must keep the schema's order.
    for (const size_t position : schema_.KeyColumns(tag)) keys.push_back(layout_.columns[position]);
    tags.push_back({UpperCaseName(tag.name), xbase::KeyExpressionFor(keys)});
  }
  return Required(xbase::BuildIndex(UpperCaseName(schema_.name), tags, layout_, records_));
}

Bytes TableImage::File(TableFileKind kind) const {
  switch (kind) {
    case TableFileKind::kIndex: return IndexFile();
    case TableFileKind::kMemo: return memos_;
    case TableFileKind::kData: break;
  }
  return layout_.Encode(records_);
}

}  // namespace dictdriver::kit
