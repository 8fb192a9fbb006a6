#pragma once

#include <optional>

#include "tolib/error_chain.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// Both take what is left of a stream, or at least a header's worth of it.

inline std::optional<RecordTag> DecodeRecordTag(ByteView rest) {
  if (rest.size() < sizeof(RecordTag)) return std::nullopt;
  return LoadLittle<RecordTag>(rest);
}

inline CSResult<RecordHeader> DecodeRecordHeader(ByteView rest) {
  if (rest.empty()) return SetError(CSErrorCode::kEndOfFile);
  ByteReader reader(rest);
  const RecordHeader header{.tag = reader.Read<RecordTag>(), .length = reader.Read<uint16_t>()};
  if (!reader.ok() || !IsValidRecordHeader(header.tag, header.length))
    return SetError(CSErrorCode::kBadRecord);
  return header;
}

}  // namespace dictdriver
