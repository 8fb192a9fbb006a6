// Records that hold one text: its ANSI form, padded with zeros to 2n + 1 bytes for n UTF-16 units.
#pragma once

#include <optional>

#include "platform/text.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// kOutOfMemory for every failure, a text too long for one record included.
CSErrorCode WriteStringRecord(CSRecordStream& stream, RecordTag tag, TextView text);
// A null text gives no record.
CSErrorCode WriteOptionalStringRecord(CSRecordStream& stream, RecordTag tag,
                                      const std::optional<CString>& text);

// The text of a record ends at its first NUL, or with the record.
CString RecordText(const Record& record);

// The text of the next record: kBadRecord, with the record unread, when that has another tag.
CSResult<CString> ReadStringRecord(CSRecordStream& stream, RecordTag tag);
// The same for an optional record: no answer where TryReadExpectedRecord has none.
std::optional<CString> TryReadStringRecord(CSRecordStream& stream, RecordTag tag);

}  // namespace dictdriver
