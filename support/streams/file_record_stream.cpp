#include "tolib/file_record_stream.h"

#include <array>

#include "support/streams/record_header.h"
#include "tolib/error_exceptions.h"

namespace dictdriver {
namespace {

using HeaderBytes = std::array<uint8_t, kRecordHeaderSize>;

// Reads what lies `skip` bytes ahead, as far as the file goes, and comes back.
CSResult<ByteView> LookAhead(CSFileBase& file, size_t skip, MutableBytes buffer) {
  const CSResult<uint64_t> position = file.Seek(skip, SeekOrigin::kCurrent);
  if (!position) return position.code();
  const CSResult<size_t> count = file.Read(buffer);
  const CSResult<uint64_t> back = file.Seek(*position - skip, SeekOrigin::kBegin);
  if (!count && count.code() != CSErrorCode::kEndOfFile) return count.code();
  if (!back) return back.code();
  return ByteView(buffer.first(count ? *count : 0));
}

// Fills `tail` with the last bytes of the record and moves past it. So a record that is cut short is noticed.
CSErrorCode PassRecord(CSFileBase& file, const RecordHeader& header, MutableBytes tail) {
  const size_t size = kRecordHeaderSize + header.length;
  const CSResult<ByteView> read = LookAhead(file, size - tail.size(), tail);
  if (!read) return read.code();
  if (read->size() < tail.size()) return SetError(CSErrorCode::kBadRecord);
  return file.Seek(size, SeekOrigin::kCurrent).code();
}

}  // namespace

CSResult<RecordHeader> CSSeekableRecordStream::PeekHeader() {
  HeaderBytes buffer{};
  const CSResult<ByteView> ahead = LookAhead(file(), 0, buffer);
  if (!ahead) return ahead.code();
  return DecodeRecordHeader(*ahead);
}

std::optional<RecordTag> CSSeekableRecordStream::PeekTag() {
  HeaderBytes buffer{};
  const CSResult<ByteView> ahead = LookAhead(file(), 0, buffer);
  return ahead ? DecodeRecordTag(*ahead) : std::nullopt;
}

CSResult<Record> CSSeekableRecordStream::ReadRecord() {
  const CSResult<RecordHeader> header = PeekHeader();
  if (!header) return header.code();
  return CatchAsCode([&]() -> CSResult<Record> {
    Record record{header->tag, Bytes(header->length)};
    if (const CSErrorCode code = PassRecord(file(), *header, record.data); Failed(code)) return code;
    return record;
  });
}

CSErrorCode CSSeekableRecordStream::SkipRecord() {
  const CSResult<RecordHeader> header = PeekHeader();
  if (!header) return header.code();
  std::array<uint8_t, 1> last_byte{};
  return PassRecord(file(), *header, last_byte);
}

CSErrorCode CSSeekableRecordStream::WriteFramedRecords(ByteView records) {
  const std::optional<uint64_t> length = file().GetLength();
  const CSErrorCode code = file().Write(records);
  if (Failed(code) && length && file().GetLength() != length) {
    const CSErrorInfoPtr reason = GetThreadError();
    file().SetLength(*length);
    SetThreadError(reason);
  }
  return code;
}

CSResult<std::unique_ptr<CSRecordStream>> CreateFileRecordStream(TextView path, OpenFlags flags) {
  return CatchAsCode([&]() -> CSResult<std::unique_ptr<CSRecordStream>> {
    auto stream = std::make_unique<CSFileRecordStream>();
    if (const CSErrorCode code = stream->Open(path, flags); Failed(code)) return code;
    return stream;
  });
}

}  // namespace dictdriver
