#include "tolib/record_stream.h"

#include <algorithm>
#include <utility>

#include "tolib/error_exceptions.h"

namespace dictdriver {

CSResult<RecordHeader> CSRecordStream::ReadRecordInto(CountedBuffer& data) {
  const CSResult<RecordHeader> header = PeekHeader();
  if (!header) return header;
  CountedBuffer buffer;
  if (header->length > 0 && !buffer.Allocate(header->length)) return SetError(CSErrorCode::kOutOfMemory);
  const CSResult<Record> record = ReadRecord();
  if (!record) return record.code();
  if (record->data.size() != header->length)
    return SetError(CSErrorCode::kBadRecord);  // a file that is changing
  std::ranges::copy(record->data, buffer.bytes().begin());
  data = std::move(buffer);
  return header;
}

CSErrorCode CSRecordStream::SkipToTag(RecordTag tag) {
  while (true) {
    const CSResult<RecordHeader> header = PeekHeader();
    if (!header || header->tag == tag) return header.code();
    if (const CSErrorCode code = SkipRecord(); Failed(code)) return code;
  }
}

bool CSRecordStream::NextTagIs(RecordTag tag) {
  const CSResult<RecordHeader> header = PeekHeader();
  return header && header->tag == tag;
}

CSErrorCode CSRecordStream::WriteRecord(RecordTag tag, ByteView data) {
  if (!IsValidRecordHeader(tag, data.size())) return SetError(CSErrorCode::kBadRecord);
  return CatchAsCode([&] {
    Bytes record(kRecordHeaderSize + data.size());
    StoreLittle<RecordTag>(record, 0, tag);
    StoreLittle<uint16_t>(record, sizeof(RecordTag), static_cast<uint16_t>(data.size()));
    std::ranges::copy(data, record.begin() + kRecordHeaderSize);
    return WriteFramedRecords(record);
  });
}

CSErrorCode CSRecordStream::WriteRecordFromBuffer(RecordTag tag, size_t length, const CountedBuffer& data) {
  if (data.IsNull()) return CSErrorCode::kOutOfMemory;
  if (length > data.GetSize()) return SetError(CSErrorCode::kGeneralFailure);
  return WriteRecord(tag, data.bytes().first(length));
}

CSResult<Bytes> ReadExpectedRecord(CSRecordStream& stream, RecordTag tag, size_t capacity) {
  const CSResult<RecordHeader> header = stream.PeekHeader();
  if (!header) return header.code();
  if (header->tag != tag || header->length > capacity) return SetError(CSErrorCode::kBadRecord);
  CSResult<Record> record = stream.ReadRecord();
  if (!record) return record.code();
  return std::move(record->data);
}

std::optional<Bytes> TryReadExpectedRecord(CSRecordStream& stream, RecordTag tag, size_t capacity) {
  if (stream.PeekTag() != tag) return std::nullopt;
  CSResult<Bytes> data = ReadExpectedRecord(stream, tag, capacity);
  if (data.code() == CSErrorCode::kOutOfMemory) throw CMemoryException();
  if (!data || data->empty()) return std::nullopt;
  return *std::move(data);
}

CSResult<size_t> ReadExpectedRecordClipped(CSRecordStream& stream, RecordTag tag, MutableBytes buffer) {
  const CSResult<Bytes> data = ReadExpectedRecord(stream, tag);
  if (!data) return data.code();
  std::copy_n(data->begin(), std::min(data->size(), buffer.size()), buffer.begin());
  return data->size();
}

}  // namespace dictdriver
