/*
 * Exercises the packing of a file into a run of tagged records, one for each chunk, and the
 * expansion of such a run. The helpers do both in memory, and most tests feed the output of one to
 * the other. Others damage the records by hand, make the disk or the module search fail, or
 * substitute the settings or the clock. Expansion draws on a budget that can be shared between
 * runs.
 */
#include "tolib/compression.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/contracts/implode.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"
#include "tests/support/helpers.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver {
namespace {

using kit::FaultyFileSystem;
using kit::FileOperation;

constexpr RecordTag kTag = 40;

// The generator starts from its default seed, so equal sizes give equal bytes and a test can call
// this again for the expected contents.
Bytes Noise(size_t size) {
  std::minstd_rand random;
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() >> 8);
  return bytes;
}

Bytes Compressed(const Bytes& contents) {
  CSMemoryFile source(contents);
  CSBufferRecordStream stream;
  EXPECT_TRUE(CompressFileToRecords(stream, kTag, source));
  return stream.TakeBytes();
}

// Nothing is answered when the expansion fails, even if some chunks had already reached the sink.
std::optional<Bytes> Expanded(ByteView records) {
  CSMemoryRecordStream stream(records);
  CSMemoryFile sink;
  ExpansionBudget budget;
  if (!ExpandRecordsToFile(stream, kTag, sink, budget)) return std::nullopt;
  return sink.TakeBytes();
}

TEST(Compression, EachChunkIsARecord) {
  // A chunk takes 32760 bytes, so one byte more needs a second record. For 200000 bytes, six
  // chunks cover 196560 and the remaining 3440 make the seventh.
  for (const auto& [size, expected_records] : {std::pair{1, 1}, {32760, 1}, {32761, 2}, {200000, 7}}) {
    const Bytes records = Compressed(Noise(size));
    CSMemoryRecordStream stream(records);
    int count = 0;
    while (!Failed(stream.SkipRecord())) ++count;
    EXPECT_EQ(count, expected_records);
    EXPECT_EQ(Expanded(records), Noise(size));
  }
  EXPECT_EQ(Compressed({}), Bytes());
  // An empty file leaves no records, and a run without any records does not expand.
  EXPECT_EQ(Expanded({}), std::nullopt);
}

TEST(Compression, OnlyDamageToTheRunItselfFailsIt) {
  // The header is the tag and the length 8, low byte first; the eight bytes behind it expand to
  // the 13 letters expected below.
  const Bytes chunk = {kTag, 0, 8, 0, 0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F};
  const auto followed_by = [&](const Bytes& rest) {
    Bytes records = chunk;
    AppendBytes(records, rest);
    return Expanded(records);
  };
  // None of these harms the run before them: the end of the data, a record with another tag, whole
  // or cut short, a zero tag, a stray byte, and an empty record with the run's own tag.
  for (const Bytes& rest : {Bytes{}, Bytes{41, 0, 0, 0}, Bytes{41, 0, 9, 0, 1}, Bytes{0, 0, 0, 0},
                            Bytes{0x1A}, Bytes{kTag, 0, 0, 0}}) {
    EXPECT_EQ(followed_by(rest), BytesOf("AIAIAIAIAIAIA"));
  }
  // An empty record may end a run, but must not be followed by another chunk of it.
  Bytes behind_a_gap = {kTag, 0, 0, 0};
  AppendBytes(behind_a_gap, chunk);
  // Here the damage carries the run's own tag: a header cut short, a length of 9 with one byte
  // present, contents that do not expand, and a chunk after an empty record.
  for (const Bytes& rest :
       {Bytes{kTag, 0}, Bytes{kTag, 0, 9, 0, 1}, Bytes{kTag, 0, 2, 0, 7, 7}, behind_a_gap}) {
    EXPECT_EQ(followed_by(rest), std::nullopt);
  }
}

TEST(Compression, ARecordExpandsToOneChunkAtMost) {
  // Blanks shrink so well that even ten million bytes go into one record. What is limited is the
  // size after expansion, however small the record is.
  for (const size_t size : {kCompressionChunkSize, kCompressionChunkSize + 1, size_t{10'000'000}}) {
    CSBufferRecordStream stream;
    ASSERT_TRUE(CompressBufferToRecord(stream, kTag, Bytes(size, ' ')));
    EXPECT_EQ(Expanded(stream.bytes()).has_value(), size <= kCompressionChunkSize) << size;
  }
}

TEST(Compression, TheRunsOfOneFileShareABudget) {
  const Bytes two_chunks = Compressed(Noise(2 * kCompressionChunkSize));
  CSMemoryFile sink;
  const auto expand = [&](ExpansionBudget& budget) {
    CSMemoryRecordStream stream(two_chunks);
    return ExpandRecordsToFile(stream, kTag, sink, budget);
  };
  // The first run takes two of the three chunks. The second writes one more and fails for want of
  // budget, so the sink holds exactly three and nothing is left.
  ExpansionBudget budget(3 * kCompressionChunkSize);
  EXPECT_TRUE(expand(budget));
  EXPECT_FALSE(expand(budget));
  EXPECT_EQ(sink.GetLength(), 3 * kCompressionChunkSize);
  EXPECT_EQ(budget.left(), 0U);

  // A run that uses its budget to the last byte still succeeds.
  ExpansionBudget exact(2 * kCompressionChunkSize);
  EXPECT_TRUE(expand(exact));
}

// Only a plain positive number counts, in MiB with any fraction; nothing else lends it its first digits.
TEST(Compression, TheLimitComesFromTheSettings) {
  constexpr uint64_t kMiB = 1 << 20;
  constexpr uint64_t kDefault = kDefaultExpansionLimit;
  kit::FakeSettings settings;
  // Fractions of a byte are cut off: 0.9 * 1048576 = 943718.4 gives 943718. A positive setting
  // still gives at least 1, as 0.000000001 does. The largest whole number is 2^44 - 1, because
  // 2^44 MiB would be 2^64 bytes, which a uint64_t cannot hold.
  const std::pair<const char16_t*, uint64_t> cases[] = {{u"1", kMiB},
                                                        {u"4096", 4096 * kMiB},
                                                        {u"0.5", kMiB / 2},
                                                        {u"0.9", 943718},
                                                        {u"2.9", 3040870},
                                                        {u".5", kMiB / 2},
                                                        {u"1.", kMiB},
                                                        {u" 3", 3 * kMiB},
                                                        {u"3\t ", 3 * kMiB},
                                                        {u"0.000000001", 1},
                                                        {u"17592186044415", 17592186044415 * kMiB},
                                                        {u"", kDefault},
                                                        {u"0", kDefault},
                                                        {u"0.000", kDefault},
                                                        {u"-1", kDefault},
                                                        {u"+3", kDefault},
                                                        {u"1e1", kDefault},
                                                        {u"2,5", kDefault},
                                                        {u"1.2.3", kDefault},
                                                        {u".", kDefault},
                                                        {u"abc", kDefault},
                                                        {u"3 MiB", kDefault},
                                                        {u"0x10", kDefault},
                                                        {u"17592186044416", kDefault},
                                                        {u"99999999999999999999", kDefault}};
  for (const auto& [setting, limit] : cases) {
    settings.Set(platform::kSystemSection, u"ExpansionLimit", setting);
    EXPECT_EQ(ExpansionLimit(), limit) << ToUtf8(setting);
    // A budget made without an argument starts with the same limit.
    EXPECT_EQ(ExpansionBudget().left(), limit) << ToUtf8(setting);
  }
  EXPECT_EQ(kDefaultExpansionLimit, 256 * kMiB);
}

TEST(Compression, AFullDiskStopsAnExpansionAtOnce) {
  const kit::TemporaryDirectory folder;
  const Bytes records = Compressed(Bytes(3 * kCompressionChunkSize));
  CSMemoryRecordStream stream(records);

  int writes = 0;
  const FaultyFileSystem disk([&](FileOperation operation, TextView) -> std::optional<FileError> {
    // The first write goes through and the second finds the disk full. Had the expansion carried
    // on, the count checked below would exceed two.
    if (operation == FileOperation::kWrite && ++writes == 2) return FileError::kDiskFull;
    return std::nullopt;
  });
  CSFile sink;
  ASSERT_EQ(sink.Open(folder.PathOf(u"out"), OpenFlags::kWrite | OpenFlags::kCreate), CSErrorCode::kOk);
  ExpansionBudget budget;
  EXPECT_FALSE(ExpandRecordsToFile(stream, kTag, sink, budget));
  EXPECT_EQ(writes, 2);
  // The disk's own error must be the only one in the chain, without a second one for the failed
  // expansion.
  EXPECT_EQ(ChainCodes(), Codes{CSErrorCode::kDiskFull});
}

TEST(Compression, AFailedReadIsNotTheEnd) {
  const kit::TemporaryDirectory folder;
  const CString plain = folder.Write(u"plain", Noise(50000));
  const CString packed = folder.Write(u"packed", Compressed(Noise(50000)));
  {
    // One read succeeds and the next fails. Taken for the end of the file, that would give records
    // that look complete but lack the rest of the contents.
    const FaultyFileSystem disk(FaultyFileSystem::FailAfter(FileOperation::kRead, 1, FileError::kHardwareIo));
    CSFile source;
    source.Open(plain, OpenFlags::kRead);
    CSBufferRecordStream stream;
    EXPECT_FALSE(CompressFileToRecords(stream, kTag, source));
  }
  // Moves the failure along from the first read to the seventh, so that it strikes at different
  // places in the run.
  for (int allowed = 0; allowed < 7; ++allowed) {
    const FaultyFileSystem disk(
        FaultyFileSystem::FailAfter(FileOperation::kRead, allowed, FileError::kHardwareIo));
    CSMemoryFile sink;
    ExpansionBudget budget;
    EXPECT_FALSE(ExpandRecordsToFile(**CreateFileRecordStream(packed, OpenFlags::kRead), kTag, sink, budget))
        << allowed;
  }
}

TEST(Compression, AMissingModuleIsSoughtAgain) {
  struct EmptyFolders : FaultyFileSystem {
    EmptyFolders() : FaultyFileSystem([](FileOperation, TextView) { return std::nullopt; }) {}
    // Folders look empty, so the module cannot be found, while the other file operations go
    // through.
    std::vector<CString> List(TextView) override { return {}; }
  };
  const Bytes records = Compressed(Noise(5));
  // The records are made first and the library is unloaded after, so the expansion below has to
  // search for the module.
  UnloadCompressionLibrary();
  {
    const EmptyFolders no_module;
    EXPECT_EQ(Expanded(records), std::nullopt);
    // A module that is not found fails the expansion but adds no error to the chain.
    EXPECT_EQ(ChainCodes(), Codes{});
  }
  // The earlier failure must not be remembered once the folders can be listed again.
  EXPECT_EQ(Expanded(records), Noise(5));
}

// What kept the module from loading, such as a process out of descriptors, may pass.
TEST(Compression, AModuleThatDidNotLoadIsLoadedAgain) {
  // Found first where the settings say, as a file that does not load.
  const kit::TemporaryDirectory folder;
  // Just the four bytes that mark an ELF file: enough to be found under the module's name, too
  // little to load.
  folder.Write(kImplodeModuleName, Bytes{0x7F, 'E', 'L', 'F'});
  const CString there = folder.PathOf(u"");
  struct OnlyThere : FaultyFileSystem {
    explicit OnlyThere(const CString& there)
        : FaultyFileSystem([](FileOperation, TextView) { return std::nullopt; }), there_(there) {}
    std::vector<CString> List(TextView searched) override {
      // Only searches within the test's folder see real files. Otherwise the search could go on to
      // the installed module and the expansion would succeed.
      if (searched.starts_with(there_)) return FaultyFileSystem::List(searched);
      return {};
    }
    CString there_;
  };
  const Bytes records = Compressed(Noise(5));
  UnloadCompressionLibrary();
  {
    kit::FakeSettings settings;
    settings.Set(u"software\\vostrand\\pelcora\\hostide", u"hostide7", there);
    const OnlyThere not_loadable(there);
    EXPECT_EQ(Expanded(records), std::nullopt);
    // Drops the error of this expected failure before the next expansion.
    ClearThreadError();
  }
  EXPECT_EQ(Expanded(records), Noise(5));
}

TEST(Compression, ProgressComesTwiceASecond) {
  kit::FakeClock clock({});
  // The clock moves on 300 ms at a time, so half a second has passed only at every second chunk:
  // after 600 ms and again after 1200 ms. Four chunks thus give two reports, the last of them at
  // the end.
  clock.tick_step = std::chrono::milliseconds(300);
  struct Progress : ExpansionProgress {
    void OnProgress(uint64_t total) override { totals.push_back(total); }
    std::vector<uint64_t> totals;
  } progress;
  const Bytes records = Compressed(Noise(4 * kCompressionChunkSize));
  CSMemoryRecordStream stream(records);
  CSMemoryFile sink;
  ExpansionBudget budget;
  ASSERT_TRUE(ExpandRecordsToFile(stream, kTag, sink, budget, &progress));
  ASSERT_EQ(progress.totals.size(), 2U);
  // Progress counts the compressed bytes that were read, without the headers of the four records.
  EXPECT_EQ(progress.totals.back(), records.size() - 4 * kRecordHeaderSize);
}

}  // namespace
}  // namespace dictdriver
