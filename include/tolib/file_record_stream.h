// Record streams that can be written: on a disk file, or on a growing block of memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/bytes.h"
#include "platform/text.h"
#include "tolib/file.h"
#include "tolib/memory_file.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// Reads and writes at the position of the file that its subclass supplies.
class CSSeekableRecordStream : public CSRecordStream {
 public:
  CSErrorCode Close() override { return file().Close(); }
  CSResult<RecordHeader> PeekHeader() override;
  std::optional<RecordTag> PeekTag() override;
  CSResult<Record> ReadRecord() override;
  CSErrorCode SkipRecord() override;
  CSErrorCode WriteFramedRecords(ByteView records) override;
  CSResult<size_t> Read(MutableBytes buffer) override { return file().Read(buffer); }

  virtual CSFileBase& file() = 0;
};

class CSFileRecordStream final : public CSSeekableRecordStream {
 public:
  CSErrorCode Open(TextView path, OpenFlags flags) { return file_.Open(path, flags); }
  CSFile& file() override { return file_; }

 private:
  CSFile file_;
};

CSResult<std::unique_ptr<CSRecordStream>> CreateFileRecordStream(TextView path, OpenFlags flags);

// Collects records in memory. Read them back with a CSMemoryRecordStream over bytes().
class CSBufferRecordStream final : public CSSeekableRecordStream {
 public:
  CSMemoryFile& file() override { return file_; }

  ByteView bytes() const { return file_.bytes(); }
  Bytes TakeBytes() { return file_.TakeBytes(); }

 private:
  CSMemoryFile file_;
};

}  // namespace dictdriver
