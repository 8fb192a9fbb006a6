#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/xbase/format/dbf.h"
#include "modules/xbase/format/dbt.h"
#include "modules/xbase/format/mdx.h"
#include "platform/text.h"

namespace dictdriver::xbase {

// A table with its index and memos, held in memory. Throws Failure, DamagedFile and CFileException.
class Table {
 public:
  // Leaves no file behind when it fails.
  static void Create(TextView path, std::vector<Column> columns, std::vector<Tag> tags);

  // `memo_path` is empty for none.
  Table(TextView path, TextView memo_path);
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const DbfLayout& layout() const { return layout_; }
  uint32_t record_count() const { return static_cast<uint32_t>(records_.size() / layout_.record_length); }
  Record RecordAt(uint32_t number) const;

  // Null when the index lacks it. It lasts as long as the table, but its order only until the next Insert.
  const Tag* FindTag(std::string_view name);

  // Lasts until the next call.
  std::string& FetchMemo(uint32_t block);

  // These fill in the record that Insert appends.
  void PutText(size_t position, std::string_view text);
  void PutNumber(size_t position, double number);
  uint32_t Insert();

  // Writes the files, if records were inserted.
  void Save();

 private:
  const Column& ColumnAt(size_t position) const;
  void OpenMemos();
  const Bytes& CurrentIndex();

  CString path_;
  CString memo_path_;
  DbfLayout layout_;
  Bytes records_;
  Bytes new_record_;
  std::vector<Tag> tags_;
  Bytes index_;  // built since the last insertion, else empty
  Bytes memo_bytes_;
  std::optional<MemoFile> memos_;  // over memo_bytes_
  std::string fetched_memo_;
};

}  // namespace dictdriver::xbase
