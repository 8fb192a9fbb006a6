/*
 * Checks the record format and the streams that read and write it. A record is a two-byte tag and
 * a two-byte length, both low byte first, followed by its data. The reading tests run twice, once
 * from memory and once from a file, and must behave alike. They also pin down which calls move the
 * position, since callers try one tag after another on the same stream. The writing tests require
 * that nothing is written that reading would reject.
 */
#include <memory>

#include <gtest/gtest.h>

#include "tests/kit/temporary_directory.h"
#include "tests/support/helpers.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"
#include "tolib/string_record.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;

enum class Medium { kMemory, kFile };

class Reading : public testing::TestWithParam<Medium> {
 protected:
  CSRecordStream& Open(Bytes bytes) {
    // Kept in a member so that the bytes last as long as the stream. Members are destroyed in
    // reverse order, so the stream goes first, then its bytes, then the folder holding the file.
    bytes_ = std::move(bytes);
    if (GetParam() == Medium::kMemory) {
      stream_ = std::make_unique<CSMemoryRecordStream>(bytes_);
    } else {
      stream_ = *CreateFileRecordStream(folder_.Write(u"stream", bytes_), OpenFlags::kRead);
    }
    return *stream_;
  }

 private:
  kit::TemporaryDirectory folder_;
  Bytes bytes_;
  std::unique_ptr<CSRecordStream> stream_;
};
INSTANTIATE_TEST_SUITE_P(RecordStream, Reading, testing::Values(Medium::kMemory, Medium::kFile));

TEST_P(Reading, RecordsComeInOrder) {
  CSRecordStream& stream =
      Open({1, 2, 2, 0, 'a', 'b', /**/ 7, 0, 0, 0, /**/ 8, 0, 0, 0, /**/ 9, 0, 1, 0, 'c'});
  // Neither a size that does not suit the record nor a different tag moves the position, so the
  // third attempt still finds "ab".
  EXPECT_EQ(TryReadExpectedRecord(stream, 0x0201, 1), std::nullopt);
  EXPECT_EQ(ReadExpectedRecord(stream, 5).code(), kBadRecord);
  EXPECT_EQ(TryReadExpectedRecord(stream, 0x0201, 2), BytesOf("ab"));
  // An empty record also answers nullopt, but it is consumed: the next tag is already 8.
  EXPECT_EQ(TryReadExpectedRecord(stream, 7), std::nullopt);
  EXPECT_TRUE(stream.NextTagIs(8));
  // Stops in front of the wanted record, which can then be read.
  EXPECT_EQ(stream.SkipToTag(9), kOk);
  CountedBuffer buffer;
  EXPECT_EQ(stream.ReadRecordInto(buffer)->tag, 9);
  EXPECT_EQ(AsChars(buffer.bytes()), "c");
  EXPECT_EQ(stream.ReadRecord().code(), kEndOfFile);
  EXPECT_EQ(stream.SkipToTag(9), kEndOfFile);
}

TEST_P(Reading, DamageIsNotTheEndAndMovesNothing) {
  // The length is 0xFFF1 = 65521, one above the limit of 65520. All those bytes are supplied, so
  // only the limit can be the reason for the refusal.
  Bytes too_long = {5, 0, 0xF1, 0xFF};
  too_long.resize(70000);
  // In turn: half a tag, half a length, the tag 0, which may not be skipped to reach 9, and two
  // records whose data is cut short.
  for (const Bytes& bytes : {Bytes{5}, Bytes{5, 0, 1}, Bytes{0, 0, 0, 0, 9, 0, 0, 0},
                             Bytes{5, 0, 3, 0, 'a', 'b'}, Bytes{5, 0, 1, 0}, too_long}) {
    CSRecordStream& stream = Open(bytes);
    const std::optional<RecordTag> tag = stream.PeekTag();
    EXPECT_EQ(stream.ReadRecord().code(), kBadRecord);
    EXPECT_EQ(stream.SkipRecord(), kBadRecord);
    EXPECT_EQ(stream.SkipToTag(9), kBadRecord);
    // Three failures leave a single entry: each one replaces the chain instead of adding to it.
    EXPECT_EQ(ChainCodes(), Codes{kBadRecord});
    EXPECT_EQ(stream.PeekTag(), tag);
  }
}

TEST(RecordStream, WritesOnlyWhatCanBeReadBack) {
  CSBufferRecordStream stream;
  CountedBuffer buffer;
  EXPECT_EQ(stream.WriteRecordFromBuffer(1, 0, buffer), kOutOfMemory);
  buffer.Assign(AsBytes("abc"));
  EXPECT_EQ(stream.WriteRecordFromBuffer(1, 4, buffer), kGeneralFailure);
  EXPECT_EQ(stream.WriteRecord(0, {}), kBadRecord);
  EXPECT_EQ(stream.WriteRecord(1, Bytes(65521)), kBadRecord);
  // In 16 bits this length would become 1, so it has to be checked before it is narrowed.
  EXPECT_EQ(stream.WriteRecord(1, Bytes(65537)), kBadRecord);
  // A text takes two bytes per character plus a terminator: 2 * 32760 + 1 = 65521, just too long
  // for a record.
  EXPECT_EQ(WriteStringRecord(stream, 1, CString(32760, u'x')), kOutOfMemory);
  EXPECT_EQ(WriteOptionalStringRecord(stream, 1, std::nullopt), kOk);
  EXPECT_EQ(stream.WriteRecordFromBuffer(0x0102, 2, buffer), kOk);
  // This one record is all there is, so the refused calls and the absent text wrote nothing.
  EXPECT_EQ(stream.TakeBytes(), (Bytes{2, 1, 2, 0, 'a', 'b'}));

  CSBufferRecordStream longest;
  EXPECT_EQ(longest.WriteRecord(1, Bytes(65520)), kOk);
  EXPECT_EQ(CSMemoryRecordStream(longest.bytes()).ReadRecord()->data.size(), 65520U);
}

TEST(RecordStream, ATextIsAnsiAndPadded) {
  CSBufferRecordStream stream;
  WriteStringRecord(stream, 3, u"a€Ж");
  // Three characters reserve 2 * 3 + 1 = 7 bytes. Each needs only one here, a "?" stands for the
  // letter the code page lacks, and zeros fill the rest.
  EXPECT_EQ(stream.TakeBytes(), (Bytes{3, 0, 7, 0, 'a', 0x80, '?', 0, 0, 0, 0}));

  // A reader must accept a text without a terminator and take it to the end of the record, but
  // stop at the first zero if there is one.
  const Bytes unterminated = {3, 0, 2, 0, 'a', 0x80, /**/ 3, 0, 3, 0, 'b', 0, 'c'};
  CSMemoryRecordStream reader(unterminated);
  EXPECT_EQ(*ReadStringRecord(reader, 3), u"a€");
  EXPECT_EQ(TryReadStringRecord(reader, 3), u"b");
}

TEST(RecordStream, FactoriesAnswerCodes) {
  const kit::TemporaryDirectory folder;
  EXPECT_EQ(CreateMemoryRecordStream({}).code(), kOutOfMemory);
  EXPECT_EQ(CreateFileRecordStream(folder.PathOf(u"missing"), OpenFlags::kRead).code(), kFileNotFound);
  EXPECT_EQ((*CreateMemoryRecordStream(AsBytes("x")))->WriteRecord(1, {}), kNotSupported);
}

}  // namespace
}  // namespace dictdriver
