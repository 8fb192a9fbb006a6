#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dictionary/storage/record_buffer.h"
#include "dictionary/storage/table_schemas.h"
#include "platform/text.h"

namespace dictdriver {

class XBaseFiles;
enum class XBaseReadMode : uint32_t;

// A table has two paths: where it lives, and where it is made anew before it is moved there.
enum class TableFile : uint8_t { kWorking, kData };

enum class ReadFrom : uint8_t { kCursor, kStart };

// kNoTable: the data file is there, but is not a sound dBASE table.
enum class OpenOutcome : uint8_t { kOpened, kNoTable, kFailed };
enum class ReadOutcome : uint8_t { kFound, kNotFound, kFailed };

// The values of a tag's numeric key columns, in key order.
using TableKey = std::array<uint32_t, 2>;

// One table of a dictionary, reached through the xBase module. What the module reports is shown to no one:
// the answers below are all that the caller learns of it.
//
// A table starts without files. In that mode every request succeeds and every read gives an empty record.
class XBaseTable {
 public:
  explicit XBaseTable(const TableSchema& schema);
  XBaseTable(const XBaseTable&) = delete;
  XBaseTable& operator=(const XBaseTable&) = delete;
  ~XBaseTable();

  const TableSchema& Schema() const { return schema_; }
  bool HasFiles() const { return has_files_; }
  void SetHasFiles(bool has_files) { has_files_ = has_files; }
  const CString& GetPath(TableFile file) const { return Use(file).path; }
  // Ends every open of that file.
  void SetPath(TableFile file, TextView path);

  // Lets the module keep the files after the last Close, until the table is destroyed or given another path.
  // Opening a table parses it, and some are opened again for every lazy load.
  void KeepFilesLoaded() { keep_loaded_ = true; }

  // Opens are counted for each file; one that fails changes nothing. Only one file is open at a time.
  bool Open(TableFile file = TableFile::kData);
  bool Close(TableFile file = TableFile::kData) noexcept;
  bool IsOpen(TableFile file = TableFile::kData) const { return Use(file).open_count > 0; }
  OpenOutcome LastOpen() const { return last_open_; }

  // Makes an empty table at `path`, with its index file and, if it needs one, its memo file.
  bool Create(TextView path);
  // Appends GetRecord() to the open file.
  bool InsertRecord();

  // The reads answer whether GetRecord() now holds a record; otherwise it is empty. Each tag has its own
  // cursor.
  bool ReadFirst(ReadFrom from = ReadFrom::kStart);
  bool ReadNext(size_t tag, ReadFrom from = ReadFrom::kCursor);
  bool Seek(size_t tag, const TableKey& key);
  bool SeekAtOrAfter(size_t tag, const TableKey& key);
  // True when the last read met an error, rather than the end of the table or no such key.
  bool LastReadFailed() const { return last_read_ == ReadOutcome::kFailed; }

  RecordBuffer& GetRecord() { return record_; }

 private:
  struct FileUse {
    CString path;
    uint32_t open_count = 0;
  };

  FileUse& Use(TableFile file) { return uses_[static_cast<size_t>(file)]; }
  const FileUse& Use(TableFile file) const { return uses_[static_cast<size_t>(file)]; }
  bool HasOpenFiles() const { return files_ && IsOpen(loaded_file_); }
  OpenOutcome LoadFiles(TableFile file);
  bool Read(XBaseReadMode mode, size_t tag, const TableKey& key, ReadFrom from);

  const TableSchema& schema_;
  RecordBuffer record_;
  std::array<FileUse, 2> uses_;
  std::unique_ptr<XBaseFiles> files_;  // what the module holds for `loaded_file_`
  TableFile loaded_file_ = TableFile::kData;
  bool has_files_ = false;
  bool keep_loaded_ = false;
  OpenOutcome last_open_ = OpenOutcome::kFailed;
  ReadOutcome last_read_ = ReadOutcome::kNotFound;
};

}  // namespace dictdriver
