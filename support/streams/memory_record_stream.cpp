#include "tolib/memory_record_stream.h"

#include "support/streams/record_header.h"
#include "tolib/error_exceptions.h"

namespace dictdriver {

CSErrorCode CSMemoryRecordStream::Close() {
  rest_ = {};
  return CSErrorCode::kOk;
}

CSResult<RecordHeader> CSMemoryRecordStream::PeekHeader() {
  const CSResult<RecordHeader> header = DecodeRecordHeader(rest_);
  if (header && kRecordHeaderSize + header->length > rest_.size()) return SetError(CSErrorCode::kBadRecord);
  return header;
}

std::optional<RecordTag> CSMemoryRecordStream::PeekTag() { return DecodeRecordTag(rest_); }

CSResult<Record> CSMemoryRecordStream::ReadRecord() {
  const CSResult<RecordHeader> header = PeekHeader();
  if (!header) return header.code();
  return CatchAsCode([&]() -> CSResult<Record> {
    const ByteView data = rest_.subspan(kRecordHeaderSize, header->length);
    Record record{header->tag, Bytes(data.begin(), data.end())};
    rest_ = rest_.subspan(kRecordHeaderSize + header->length);
    return record;
  });
}

CSErrorCode CSMemoryRecordStream::SkipRecord() {
  const CSResult<RecordHeader> header = PeekHeader();
  if (header) rest_ = rest_.subspan(kRecordHeaderSize + header->length);
  return header.code();
}

CSResult<std::unique_ptr<CSRecordStream>> CreateMemoryRecordStream(ByteView block) {
  if (block.empty()) return CSErrorCode::kOutOfMemory;
  return CatchAsCode([&]() -> CSResult<std::unique_ptr<CSRecordStream>> {
    return std::make_unique<CSMemoryRecordStream>(block);
  });
}

}  // namespace dictdriver
