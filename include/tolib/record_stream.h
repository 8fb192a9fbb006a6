// The one framing format of the system: records laid end to end, each a little-endian u16 tag, a u16 length
// and that many bytes. A stream has no header and no trailer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/bytes.h"
#include "tolib/counted_buffer.h"
#include "tolib/error_code.h"
#include "tolib/result.h"

namespace dictdriver {

using RecordTag = uint16_t;

inline constexpr size_t kRecordHeaderSize = 4;
inline constexpr size_t kMaxRecordLength = 65520;

struct RecordHeader {
  RecordTag tag = 0;
  uint16_t length = 0;
};

constexpr bool IsValidRecordHeader(RecordTag tag, size_t length) {
  return tag != 0 && length <= kMaxRecordLength;
}

struct Record {
  RecordTag tag = 0;
  Bytes data;
};

// Reading fails with kEndOfFile at the clean end of the stream, and with kBadRecord at a bad header or a
// record that is cut short. A failed operation leaves the position where it was. A stream serves one caller
// at a time.
class CSRecordStream {
 public:
  CSRecordStream() = default;
  CSRecordStream(const CSRecordStream&) = delete;
  CSRecordStream& operator=(const CSRecordStream&) = delete;
  virtual ~CSRecordStream() = default;

  // Destroying a stream closes it too, but cannot tell of a failure.
  virtual CSErrorCode Close() = 0;

  // Does not move.
  virtual CSResult<RecordHeader> PeekHeader() = 0;
  // The tag that the next header claims, also when the record is damaged.
  virtual std::optional<RecordTag> PeekTag() = 0;
  virtual CSResult<Record> ReadRecord() = 0;
  virtual CSErrorCode SkipRecord() = 0;
  // Appends whole records that are framed already, as a CSBufferRecordStream collects them: all or none.
  // kNotSupported in a stream that is only read.
  virtual CSErrorCode WriteFramedRecords(ByteView records) = 0;

  // The next bytes as they are, whatever records they belong to. kNotSupported in a stream that is only read.
  virtual CSResult<size_t> Read(MutableBytes) { return CSErrorCode::kNotSupported; }

  // An empty record gives a null buffer.
  CSResult<RecordHeader> ReadRecordInto(CountedBuffer& data);
  // Leaves the record with that tag unread.
  CSErrorCode SkipToTag(RecordTag tag);
  // Whether a sound record with that tag comes next.
  bool NextTagIs(RecordTag tag);

  // kBadRecord for tag 0 or more than kMaxRecordLength bytes.
  CSErrorCode WriteRecord(RecordTag tag, ByteView data);
  // kOutOfMemory for a null buffer, kGeneralFailure for a length beyond it.
  CSErrorCode WriteRecordFromBuffer(RecordTag tag, size_t length, const CountedBuffer& data);
};

inline CSErrorCode CloseRecordStream(std::unique_ptr<CSRecordStream> stream) { return stream->Close(); }

// The data of an optional record. No answer, with the record unread, when another tag comes next or the
// record is longer than `capacity`. An empty record of that tag is consumed, and gives no answer either.
// A shortage of memory throws, so that it is not taken for a record that is absent.
std::optional<Bytes> TryReadExpectedRecord(CSRecordStream& stream, RecordTag tag,
                                           size_t capacity = kMaxRecordLength);

// The data of a record that must come next: kBadRecord, with the record unread, for another tag or one that
// is longer than `capacity`.
CSResult<Bytes> ReadExpectedRecord(CSRecordStream& stream, RecordTag tag, size_t capacity = kMaxRecordLength);
// The same for a record of any length. Copies what fits, and answers the record's whole length.
CSResult<size_t> ReadExpectedRecordClipped(CSRecordStream& stream, RecordTag tag, MutableBytes buffer);

}  // namespace dictdriver
