// Record streams that a test writes out by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"

namespace dictdriver::kit {

struct RawRecord {
  uint16_t tag;
  std::string data;
};
using RawRecords = std::vector<RawRecord>;

inline Bytes Framed(const RawRecords& records) {
  Bytes bytes;
  for (const RawRecord& record : records) {
    AppendLittle<uint16_t>(bytes, record.tag);
    AppendLittle<uint16_t>(bytes, record.data.size());
    AppendBytes(bytes, AsBytes(record.data));
  }
  return bytes;
}

}  // namespace dictdriver::kit
