/*
 * Exercises a buffered file, file moves and path queries, a rolling event log, and record streams
 * in structured storage. Faults are injected beneath the code being tested, by a file system that
 * refuses chosen operations or a stream that fills up, and the tests then check both the returned
 * code and what is left behind. SmallStream and Storage implement the platform's interfaces with
 * bytes kept in memory.
 */
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "tests/kit/faulty_file_system.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"
#include "tests/support/helpers.h"
#include "tolib/extras/event_log.h"
#include "tolib/extras/file_buffer.h"
#include "tolib/extras/file_util.h"
#include "tolib/extras/ole_stream.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;
using kit::FileOperation;

TEST(FileBuffer, BehavesLikeTheFileItself) {
  CSMemoryFile plain;
  CSMemoryFile backing;
  CSFileBuffer buffered(backing, 16);
  // The generator keeps its default seed, so the same steps come up in each run.
  std::minstd_rand random;
  for (int step = 0; step < 3000; ++step) {
    // Lengths from 0 to 39 fall on both sides of the 16-byte buffer.
    Bytes expected(random() % 40, static_cast<uint8_t>(step));
    Bytes actual = expected;
    if (const uint64_t position = random() % 200; step % 3 == 0) {
      ASSERT_EQ(*buffered.Seek(position, SeekOrigin::kBegin), *plain.Seek(position, SeekOrigin::kBegin));
    }
    if (random() % 2) {
      ASSERT_EQ(buffered.Write(actual), plain.Write(expected));
    } else {
      ASSERT_EQ(buffered.Read(actual).code(), plain.Read(expected).code());
    }
    ASSERT_EQ(actual, expected);
    ASSERT_EQ(buffered.GetPosition(), plain.GetPosition());
    ASSERT_EQ(buffered.GetLength(), plain.GetLength());
  }
  EXPECT_EQ(buffered.Close(), kOk);
  // Compared after Close, since until then written bytes may still sit in the buffer.
  EXPECT_EQ(backing.TakeBytes(), plain.TakeBytes());
  EXPECT_EQ(buffered.Write(AsBytes("x")), kInvalidFile);
}

TEST(FileUtil, AMoveCopiesWhereItCannotRename) {
  const kit::TemporaryDirectory folder;
  const CString source = folder.Write(u"a", AsBytes("new"));
  const CString destination = folder.Write(u"b", AsBytes("old"));
  bool disk_full = true;
  // Refusing the rename of source forces a copy. disk_full is captured by reference, so the test
  // can lift that fault later.
  const kit::FaultyFileSystem disk([&](FileOperation operation, TextView path) -> std::optional<FileError> {
    if (operation == FileOperation::kRename && path == source) return FileError::kGeneric;
    if (operation == FileOperation::kWrite && disk_full) return FileError::kDiskFull;
    return std::nullopt;
  });
  EXPECT_FALSE(MoveFileReplacing(source, destination));
  EXPECT_EQ(MoveFileToTemp(source), std::nullopt);
  // With rename and copy both failing, the two files are still there and no half-written one is
  // left.
  EXPECT_EQ(folder.Contents(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(platform::ReadWholeFile(destination), BytesOf("old"));

  disk_full = false;
  EXPECT_TRUE(MoveFileReplacing(source, destination));
  EXPECT_EQ(MoveFileToTemp(destination), folder.PathOf(u"~0062.tmp"));
  EXPECT_EQ(folder.Contents(), std::vector<std::string>{"~0062.tmp"});
  EXPECT_EQ(platform::ReadWholeFile(folder.PathOf(u"~0062.tmp")), BytesOf("new"));
  EXPECT_EQ(IsDirectoryPath(source), std::nullopt);
  // 36526 is 1 January 2000 as an OLE date.
  EXPECT_GT(GetFileDates(folder.PathOf(u"~0062.tmp"))->written, 36526);
  EXPECT_TRUE(IsSamePath(u"/A/b/../c", u"\\a\\C"));
}

TEST(EventLog, StartsAfreshWhenItHasGrownTooLong) {
  const kit::TemporaryDirectory folder;
  const kit::FakeClock clock({{2024, 2, 8}, 13, 5, 0});
  CSEventLog log(folder.Write(u"a.log", AsBytes("old\n")), 40);
  ASSERT_EQ(log.Open(), kOk);
  const std::string_view texts[] = {"one", "two", "three"};
  // Each line is 30 bytes, so the file grows to 4 + 60 = 64, past the limit of 40. These lines
  // therefore end up in a.l00, and the next write stands alone in a new a.log.
  EXPECT_EQ(log.Write(1, 2, std::span(texts).first(2)), kOk);
  EXPECT_EQ(log.Write(3, 4, std::span(texts).last(1)), kOk);
  EXPECT_EQ(platform::ReadWholeFile(folder.PathOf(u"a.l00")),
            BytesOf("old\n02/08/24, 13:05:00, 1, 2, one\n02/08/24, 13:05:00, 1, 2, two\n"));
  EXPECT_EQ(platform::ReadWholeFile(folder.PathOf(u"a.log")), BytesOf("02/08/24, 13:05:00, 3, 4, three\n"));
}

// Has room for ten bytes.
struct SmallStream : Implements<IStream> {
  CString GetName() override { return u"small"; }
  HRESULT ReadAt(uint64_t offset, MutableBytes buffer, size_t& done) override {
    // std::string::copy throws for a position past the end, so offset is clamped and such a read
    // gives 0 bytes with S_OK.
    done = bytes.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), std::min(offset, bytes.size()));
    return S_OK;
  }
  HRESULT WriteAt(uint64_t offset, ByteView data, size_t& done) override {
    // A full stream answers S_OK with a short count, so the caller has to look at done. offset
    // must not lie past the end of bytes, or replace throws.
    done = std::min(data.size(), 10 - offset);
    bytes.replace(offset, done, AsChars(data.first(done)));
    return S_OK;
  }
  HRESULT GetSize(uint64_t& size) override {
    size = bytes.size();
    return S_OK;
  }
  HRESULT SetSize(uint64_t size) override {
    bytes.resize(size);
    return S_OK;
  }

  std::string bytes;
};

struct Storage : Implements<IStorage> {
  HRESULT CreateStream(TextView name, RefPtr<IStream>& stream) override {
    stream = streams[CString(name)] = MakeRef<SmallStream>();
    return S_OK;
  }
  HRESULT OpenStream(TextView name, RefPtr<IStream>& stream) override {
    // For an unknown name this adds a null entry, which is then reported as not found.
    stream = streams[CString(name)];
    return stream ? S_OK : HRESULT{STG_E_FILENOTFOUND};
  }

  std::map<CString, RefPtr<IStream>> streams;
};

TEST(StructuredStorage, HoldsWholeRecordsOnly) {
  const auto storage = MakeRef<Storage>();
  EXPECT_EQ(OpenStorageRecordStream(*storage, u"data").code(), kFileNotFound);
  auto writer = *CreateStorageRecordStream(*storage, u"data");
  EXPECT_EQ(writer->WriteRecord(1, AsBytes("ab")), kOk);
  // The first record takes 6 bytes, with its data at offset 4. A second of that size would need 12
  // of the 10, so it fails, and the reader below meets the end after one record instead of a torn
  // second one.
  EXPECT_EQ(writer->WriteRecord(2, AsBytes("cd")), kDiskFull);
  EXPECT_EQ(ChainCodes(), Codes{kDiskFull});
  EXPECT_EQ(CloseRecordStream(std::move(writer)), kOk);

  const auto reader = *OpenStorageRecordStream(*storage, u"data");
  EXPECT_EQ(reader->ReadRecord()->data, BytesOf("ab"));
  EXPECT_EQ(reader->ReadRecord().code(), kEndOfFile);

  CSOleStreamFile file(storage->streams[u"data"]);
  ASSERT_TRUE(file.Seek(4, SeekOrigin::kBegin));
  CSMemoryFile rest;
  // The clone starts at the original's position, 4, so just the two data bytes remain to be
  // copied.
  EXPECT_EQ(*CopyFileBytes(**file.Clone(OpenFlags::kRead), rest), 2U);
  EXPECT_EQ(AsChars(rest.bytes()), "ab");
  EXPECT_EQ(file.GetName(), u"small");
  file.Close();
  EXPECT_EQ(file.Clone(OpenFlags::kRead).code(), kInvalidFile);
}

}  // namespace
}  // namespace dictdriver
