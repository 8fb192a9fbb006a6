/*
 * Checks that a shortage of memory during a read surfaces as bad_alloc, not as a missing record.
 */
#include <new>

#include <gtest/gtest.h>

#include "tests/kit/allocations.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver {
namespace {

TEST(RecordStream, AShortageOfMemoryIsNoAbsentRecord) {
  // Tag 7 and length 1, each with its low byte first, then the one byte of content.
  const Bytes records = {7, 0, 1, 0, 'a'};
  CSMemoryRecordStream stream(records);
  const auto read_without_memory = [&] {
    const kit::FailingAllocation shortage(1);
    return TryReadExpectedRecord(stream, 7);
  };
  EXPECT_THROW(read_without_memory(), std::bad_alloc);
  // The failed read must not have used up the record.
  EXPECT_EQ(TryReadExpectedRecord(stream, 7), Bytes{'a'});
}

}  // namespace
}  // namespace dictdriver
