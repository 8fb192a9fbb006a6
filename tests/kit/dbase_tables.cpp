/*
 * Writes a table as a dBASE file, with a memo file beside it if the layout calls for one. Each
 * datum goes from UTF-8 text to the padded text of its column, then into a record of fixed length.
 * Memo texts reach their file as rows are added, whereas the records are gathered in memory and
 * written at the end.
 */
#include <algorithm>
#include <stdexcept>

#include "modules/xbase/format/dbt.h"
#include "platform/code_page.h"
#include "platform/path.h"
#include "tests/kit/data_tables.h"

namespace dictdriver::kit {
namespace {

using xbase::ColumnType;

// Times and date-times become plain text, for which 19 characters suffice: "2024-02-28T13:05:00"
// has just that many. A memo column holds only the number of a block in the memo file.
xbase::Column StoredColumn(const ColumnPlan& column) {
  const std::string name = ToUtf8(column.name);
  switch (column.type) {
    case DB_TYPE_BOOLEAN: return {name, ColumnType::kLogical, 1};
    case DB_TYPE_DATE: return {name, ColumnType::kDate, 8};
    case DB_TYPE_TIME:
    case DB_TYPE_DATE_TIME: return {name, ColumnType::kCharacter, 19};
    case DB_TYPE_STRING:
      return {name, ColumnType::kCharacter, static_cast<uint8_t>(column.size.value_or(254))};
    case DB_TYPE_TRANSIENT_STRING:
    case DB_TYPE_LONG_STRING:
    case DB_TYPE_BLOB: return {name, ColumnType::kMemo, 10};
    default: return {name, ColumnType::kNumeric, 20};
  }
}

// Keeps a reference to the column plans, so these must outlive the writer. Call Add for each row
// and then Finish, without which the table file is not written.
class DbaseWriter {
 public:
  DbaseWriter(CString path, const std::vector<ColumnPlan>& plans) : path_(std::move(path)), plans_(plans) {
    std::vector<xbase::Column> columns(plans.size());
    std::transform(plans.begin(), plans.end(), columns.begin(), StoredColumn);
    layout_ = xbase::DbfLayout::For(std::move(columns), false).value();
    if (layout_.version == xbase::DbfVersion::kPlain) return;
    const CString memo_path = platform::WithExtension(path_, u".dbt");
    // An empty memo file is written first because the open below expects an existing one; this
    // also clears an older file.
    platform::WriteWholeFile(memo_path, xbase::MemoFile::Empty());
    memos_.emplace(platform::GetFileSystem().Open(memo_path, platform::Access::kReadWrite,
                                                  platform::Creation::kOpenExisting),
                   layout_.version);
  }

  void Add(const std::vector<Datum>& row) {
    // A record starts as all spaces, and a null datum leaves its column that way.
    Bytes record(layout_.record_length, ' ');
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i] && !xbase::PutText(record, layout_.columns[i], StoredText(*row[i], i))) {
        throw std::runtime_error(*row[i] + " is too wide");
      }
    }
    AppendBytes(records_, record);
  }

  void Finish() const { platform::WriteWholeFile(path_, layout_.Encode(records_)); }

 private:
  // Blobs skip the conversion to the ANSI code page, since their bytes are not text. Dates lose
  // their hyphens, as in "20240228", and a memo text is replaced by the number that Append
  // returns.
  std::string StoredText(const std::string& datum, size_t index) {
    const xbase::Column& column = layout_.columns[index];
    std::string text = plans_[index].type == DB_TYPE_BLOB ? datum : platform::ToAnsi(FromUtf8(datum));
    if (column.type == ColumnType::kCharacter) return text;
    if (column.type == ColumnType::kLogical) return text == "true" ? "T" : "F";
    if (column.type == ColumnType::kDate) std::erase(text, '-');
    if (column.type == ColumnType::kMemo) text = std::to_string(memos_->Append(text));
    // Right-aligns the text: "12" in a width of 20 gets 18 spaces. The min keeps the unsigned
    // subtraction from wrapping when the text is too wide, which is left for PutText to refuse.
    return std::string(column.width - std::min<size_t>(column.width, text.size()), ' ') + text;
  }

  CString path_;
  const std::vector<ColumnPlan>& plans_;
  xbase::DbfLayout layout_;
  std::optional<xbase::MemoFile> memos_;
  Bytes records_;
};

}  // namespace

TablePlan WriteDbaseTable(const std::filesystem::path& file, const DataTable& table) {
  DbaseWriter writer(FromUtf8(file.native()), table.columns);
  for (const std::vector<Datum>& row : table.rows) writer.Add(row);
  writer.Finish();
  return {table.name, InFile(FromUtf8(file.filename().native())), table.columns};
}

}  // namespace dictdriver::kit
