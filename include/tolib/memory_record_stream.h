#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/bytes.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// Reads the records of a block of memory, which must outlive the stream.
class CSMemoryRecordStream final : public CSRecordStream {
 public:
  explicit CSMemoryRecordStream(ByteView block) : rest_(block) {}

  CSErrorCode Close() override;
  CSResult<RecordHeader> PeekHeader() override;
  std::optional<RecordTag> PeekTag() override;
  CSResult<Record> ReadRecord() override;
  CSErrorCode SkipRecord() override;
  CSErrorCode WriteFramedRecords(ByteView) override { return CSErrorCode::kNotSupported; }

  bool IsAtEnd() const { return rest_.empty(); }

 private:
  ByteView rest_;
};

// kOutOfMemory for an empty block.
CSResult<std::unique_ptr<CSRecordStream>> CreateMemoryRecordStream(ByteView block);

}  // namespace dictdriver
