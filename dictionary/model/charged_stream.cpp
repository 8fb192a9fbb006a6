#include "dictionary/model/charged_stream.h"

namespace dictdriver {

CSResult<Record> ChargedRecordStream::ReadRecord() {
  const CSResult<RecordHeader> header = source_.PeekHeader();
  if (!header) return header.code();
  // Paid before it is read, so that a stream which the allowance cannot pay for is not read on.
  if (!allowance_.Charge(CostOfRecord(header->length))) return CSErrorCode::kOutOfMemory;
  return source_.ReadRecord();
}

}  // namespace dictdriver
