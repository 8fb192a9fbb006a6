#pragma once

#include <cstddef>

#include "dictionary/storage/model_allowance.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// A saved model's stream, read on behalf of a load that pays for every record from `allowance`, as a load
// from a file's tables pays for every row: its texts once widened, and what an object made of it costs
// besides. Once the allowance has run out, no record is read. Writing is not supported.
class ChargedRecordStream final : public CSRecordStream {
 public:
  ChargedRecordStream(CSRecordStream& source, ModelAllowance& allowance)
      : source_(source), allowance_(allowance) {}

  // The source stays open; its owner closes it.
  CSErrorCode Close() override { return CSErrorCode::kOk; }
  CSResult<RecordHeader> PeekHeader() override { return source_.PeekHeader(); }
  std::optional<RecordTag> PeekTag() override { return source_.PeekTag(); }
  CSResult<Record> ReadRecord() override;
  CSErrorCode SkipRecord() override { return source_.SkipRecord(); }
  CSErrorCode WriteFramedRecords(ByteView) override { return CSErrorCode::kNotSupported; }

 private:
  CSRecordStream& source_;
  ModelAllowance& allowance_;
};

// What a record of `length` bytes costs the load that reads it.
inline size_t CostOfRecord(size_t length) { return kObjectOverhead + length * sizeof(char16_t); }

}  // namespace dictdriver
