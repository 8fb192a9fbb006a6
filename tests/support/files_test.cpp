/*
 * Checks files on disk, files held in memory, temporary names and the search for files along a
 * path. Tests of real files work in a folder owned by the fixture and assert both the answers and
 * what is left on disk. The memory files are checked against each other: one random sequence of
 * operations runs on both kinds, and their answers must agree. Settings and failing opens come
 * from fakes that act through shared state, so a fake has to live as long as the calls it should
 * influence.
 */
#include <array>
#include <filesystem>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"
#include "tests/support/helpers.h"
#include "tolib/file.h"
#include "tolib/file_finder.h"
#include "tolib/memory_file.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;

class Files : public testing::Test {
 protected:
  kit::TemporaryDirectory folder_;
  CSFile file_;
  std::array<uint8_t, 10> buffer_{};
};

TEST_F(Files, OnlyAReadOfNothingIsTheEnd) {
  ASSERT_EQ(file_.Open(folder_.PathOf(u"a"), OpenFlags::kReadWrite | OpenFlags::kCreate), kOk);
  ASSERT_EQ(file_.Write(AsBytes("abcdef")), kOk);
  // The write left the position at 6. From 2, a buffer of ten gets the four bytes that remain; a
  // short count is a success, and only the next read reports the end.
  EXPECT_EQ(*file_.Seek(2, SeekOrigin::kBegin), 2U);
  EXPECT_EQ(*file_.Read(buffer_), 4U);
  EXPECT_EQ(buffer_[0], 'c');
  EXPECT_EQ(*file_.Read({}), 0U);
  EXPECT_EQ(file_.Read(buffer_).code(), kEndOfFile);
  // From position 6 this offset would wrap round to 5, so the sum has to be checked for overflow
  // before it is used.
  EXPECT_EQ(file_.Seek(UINT64_MAX, SeekOrigin::kCurrent).code(), kBadSeek);

  // A clone starts at position 0 even though file_ stands at its end. It is opened by path, so it
  // fails once the file has been renamed, although file_ itself is still open.
  EXPECT_EQ(*(*file_.Clone())->Read(buffer_), 6U);
  EXPECT_EQ(RenameFileSafe(file_.GetPath(), folder_.PathOf(u"b")), kOk);
  EXPECT_EQ(file_.Clone().code(), kFileNotFound);
}

TEST_F(Files, AClosedOneSaysSo) {
  EXPECT_EQ(file_.Open(folder_.PathOf(u"missing"), OpenFlags::kRead), kFileNotFound);
  // A failed open must not leave the path behind, or the object would look as if it were open.
  EXPECT_EQ(file_.GetPath(), u"");
  EXPECT_EQ(file_.Read(buffer_).code(), kInvalidFile);
  EXPECT_EQ(file_.Write(buffer_), kInvalidFile);
  EXPECT_EQ(file_.Close(), kOk);
  // Earlier calls left errors on the thread. Clearing them first shows that GetLength answers with
  // nullopt alone and records nothing.
  ClearThreadError();
  EXPECT_EQ(file_.GetLength(), std::nullopt);
  EXPECT_EQ(ChainCodes(), Codes{});
  EXPECT_EQ(DeleteFileSafe(folder_.PathOf(u"missing")), kFileNotFound);
  EXPECT_TRUE(folder_.Contents().empty());
}

TEST(MemoryFiles, OneInBlocksHoldsWhatOneInOnePieceHolds) {
  CSMemoryFile whole;
  CSBlockMemoryFile blocks;
  // The same operation on both files gives the same answer.
  const auto expect_same = [&](const auto& operation) {
    ASSERT_EQ(operation(blocks), operation(whole));
    ASSERT_EQ(blocks.GetLength(), whole.GetLength());
  };
  // The default seed gives the same sequence on each run, so a failure can be repeated; the trace
  // names its step.
  std::minstd_rand random;
  const auto any = [&](uint32_t most) { return static_cast<uint32_t>(random() % (most + 1)); };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const uint64_t at = any(300'000);
    const Bytes data(any(100'000), static_cast<uint8_t>(step));
    // Draws 0 to 3: one sets the length, one reads, and both others write, so about half of the
    // steps add data. Positions up to 300,000 often lie past the end, which covers gaps as well.
    switch (any(3)) {
      case 0: expect_same([&](CSFileBase& file) { return file.SetLength(at); }); break;
      case 1:
        expect_same([&](CSFileBase& file) {
          // Seven extra bytes keep the request from being empty. The whole buffer is part of the
          // answer, so a file that touches bytes beyond its count shows up as a difference in the
          // 0xEE filling.
          Bytes read(data.size() + 7, 0xEE);
          const CSResult<uint64_t> position = file.Seek(at, SeekOrigin::kBegin);
          const CSResult<size_t> count = file.Read(read);
          return std::tuple(*position, count.code(), count ? *count : 0, read);
        });
        break;
      default:
        expect_same([&](CSFileBase& file) {
          const CSResult<uint64_t> position = file.Seek(at, SeekOrigin::kBegin);
          return std::pair(*position, file.Write(data));
        });
    }
  }
  Bytes everything(*whole.GetLength());
  ASSERT_EQ(blocks.SeekToBegin(), kOk);
  ASSERT_TRUE(blocks.Read(everything));
  EXPECT_TRUE(std::ranges::equal(everything, whole.bytes()));
}

TEST_F(Files, ATemporaryOneNeverTakesOverAName) {
  namespace fs = std::filesystem;
  // Both of the first candidates are occupied, one by a file and one by a link whose target does
  // not exist. An existence check that follows links would call the second name free, and opening
  // it would create "victim". The name must therefore be claimed by a create that fails on
  // anything already there, which leads to ~0074.
  folder_.Write(u"~0072.tmp", AsBytes("precious"));
  fs::create_symlink(folder_.path() / "victim", folder_.path() / "~0073.tmp");
  ASSERT_EQ(file_.OpenTemp(folder_.PathOf(u"report.dat")), kOk);
  EXPECT_EQ(file_.GetPath(), folder_.PathOf(u"~0074.tmp"));
  EXPECT_EQ(fs::status(folder_.path() / "~0074.tmp").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::file_size(folder_.path() / "~0072.tmp"), 8U);
  EXPECT_FALSE(fs::exists(folder_.path() / "victim"));

  // Occupies ~x0000.tmp to ~x0063.tmp. The search for a free name is bounded, so it ends with
  // kFileExists instead of running on.
  for (uint32_t number = 0; number < 100; ++number) folder_.Write(u"~x" + FormatHex(number, 4) + u".tmp", {});
  EXPECT_EQ(file_.OpenTemp(folder_.PathOf(u""), OpenFlags::kWrite, u"x"), kFileExists);
}

TEST_F(Files, ATemporaryOneWithoutAPlaceIsNamedByAGuid) {
  ASSERT_EQ(file_.OpenTemp(), kOk);
  EXPECT_EQ(platform::FolderOf(file_.GetPath()), platform::TemporaryFolder());
  EXPECT_EQ(platform::FileNameOf(file_.GetPath()).size(), 42U);
  // This file lies outside folder_, so the fixture would not remove it.
  EXPECT_EQ(DeleteFileSafe(file_.GetPath()), kOk);

  // Zero opens succeed before the fault, so the first one fails. A full disk is reported as such,
  // not taken for an occupied name, and no temporary file stays registered as in use.
  const kit::FaultyFileSystem full(
      kit::FaultyFileSystem::FailAfter(kit::FileOperation::kOpen, 0, FileError::kDiskFull));
  EXPECT_EQ(file_.OpenTemp(), kDiskFull);
  EXPECT_TRUE(kit::TemporaryFilesInUse().empty());
}

TEST_F(Files, TheFinderGoesFolderByFolder) {
  for (const TextView name :
       {u"own/b.DLL", u"own/a.dll", u"own/c.txt", u"set/d.dll", u"shared/pelcora/e.dll"})
    folder_.Write(name, {});
  kit::FakeSettings settings;
  settings.Set(u"software\\key", u"value", folder_.PathOf(u"set\\"));
  settings.Set(platform::kSystemSection, u"SharedFolder", folder_.PathOf(u"shared"));
  settings.Set(platform::kSystemSection, u"SystemFolder", folder_.PathOf(u"missing"));

  // Empty entries between semicolons are skipped. The given path comes first, then the folder from
  // the registry value, then the system folders, where a missing one is passed over. Within a
  // folder the order is by name and case is ignored: a.dll precedes b.DLL although it was written
  // later.
  CSFileFinder finder(u"?.dll", u";;" + folder_.PathOf(u"own") + u";;",
                      {.registry_key = u"software\\key", .registry_value = u"value", .system_folders = true});
  EXPECT_EQ(*finder.FindNext(), folder_.PathOf(u"own/a.dll"));
  for (const TextView name : {u"b.DLL", u"d.dll", u"e.dll"}) EXPECT_EQ(*finder.FindNext(false), name);
  // The end is lasting: asking again gives the same code and does not start over.
  EXPECT_EQ(finder.FindNext().code(), kNotOnSearchPath);
  EXPECT_EQ(finder.FindNext().code(), kNotOnSearchPath);
}

}  // namespace
}  // namespace dictdriver
