#include "tolib/string_record.h"

#include <string>

#include "tolib/ansi_text.h"
#include "tolib/error_exceptions.h"

namespace dictdriver {

CSErrorCode WriteStringRecord(CSRecordStream& stream, RecordTag tag, TextView text) {
  const CSErrorCode code = CatchAsCode([&] {
    const size_t length = 2 * text.size() + 1;
    std::string ansi = ConvertWideToAnsi(text, length - 1);
    ansi.resize(length);
    return stream.WriteRecord(tag, AsBytes(ansi));
  });
  return Failed(code) ? CSErrorCode::kOutOfMemory : CSErrorCode::kOk;
}

CSErrorCode WriteOptionalStringRecord(CSRecordStream& stream, RecordTag tag,
                                      const std::optional<CString>& text) {
  return text ? WriteStringRecord(stream, tag, *text) : CSErrorCode::kOk;
}

CString RecordText(const Record& record) { return DuplicateAnsiAsWide(record.data); }

CSResult<CString> ReadStringRecord(CSRecordStream& stream, RecordTag tag) {
  const CSResult<Bytes> data = ReadExpectedRecord(stream, tag);
  if (!data) return data.code();
  return DuplicateAnsiAsWide(*data);
}

std::optional<CString> TryReadStringRecord(CSRecordStream& stream, RecordTag tag) {
  const std::optional<Bytes> data = TryReadExpectedRecord(stream, tag);
  if (!data) return std::nullopt;
  return DuplicateAnsiAsWide(*data);
}

}  // namespace dictdriver
