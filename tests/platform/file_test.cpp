/*
 * Checks path handling, the lookup and opening of files, the telling apart of a file's successive
 * editions, and the private folder for temporary files. The file tests work on real files, each in
 * a temporary folder of its own. They reach the library through GetFileSystem or the helpers for
 * whole files, and look at the disk with std::filesystem where the library's own answer is in
 * question.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tests/kit/republication.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::platform {
namespace {

namespace fs = std::filesystem;

// Turns the cause carried by the exception into a value, with kNone for success. The opened file
// is closed again at once.
FileError OpenError(TextView path, Creation creation = Creation::kOpenExisting) {
  try {
    GetFileSystem().Open(path, Access::kReadWrite, creation);
    return FileError::kNone;
  } catch (const CFileException& failure) {
    return failure.cause;
  }
}

TEST(Path, TreatsBothSeparatorsAlike) {
  // The "b" and the ".." cancel out, and the "." and the empty part between the two slashes drop
  // out.
  EXPECT_EQ(FullPath(u"/a\\b/../.\\c//d"), u"/a/c/d");
  // No ".." climbs above the drive's root, and a separator at the end stays.
  EXPECT_EQ(FullPath(u"C:\\..\\..\\a\\"), u"C:/a/");
  EXPECT_EQ(FullPath(u"x"), CurrentFolder() + u"x");
  EXPECT_EQ(FileNameOf(u"C:name"), u"name");
  // The dot belongs to the folder "a.b". The name "c" has no extension, so one is added.
  EXPECT_EQ(WithExtension(u"a.b\\c", u".dbt"), u"a.b\\c.dbt");
}

TEST(FileSystem, FindsTheExactNameFirstAndThenIgnoresCase) {
  const kit::TemporaryDirectory folder;
  folder.Write(u"Daten/Äb", AsBytes("first"));
  folder.Write(u"Daten/äb", AsBytes("second"));
  folder.Write(u"Daten/Ab", AsBytes("third"));
  folder.Write(u"Daten/ab", AsBytes("fourth"));
  folder.Write(u"Daten/\u212Aey", AsBytes("kelvin"));  // whose lower case is an ASCII letter
  // "Äb" would match as well, but the exact name wins, even though the folder's name differs in
  // case.
  EXPECT_EQ(AsChars(ReadWholeFile(folder.PathOf(u"DATEN\\äb"))), "second");
  // Without an exact match two files fit, and the answer must be a settled one. The capital one is
  // found here and in the next line; it is also the one with the lower character code.
  EXPECT_EQ(AsChars(ReadWholeFile(folder.PathOf(u"daten\\äB"))), "first");
  EXPECT_EQ(AsChars(ReadWholeFile(folder.PathOf(u"daten\\AB"))), "third");
  EXPECT_EQ(AsChars(ReadWholeFile(folder.PathOf(u"daten\\KEY"))), "kelvin");
  // A new file goes into the existing "Daten" and does not bring a second folder "daten" into
  // being.
  WriteWholeFile(folder.PathOf(u"daten\\New"), {});
  EXPECT_TRUE(fs::exists(folder.path() / "Daten/New"));
}

TEST(FileSystem, OpensOnlyRegularFilesByTheirWholeName) {
  const kit::TemporaryDirectory folder;
  const CString file = folder.Write(u"file", {});
  ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), S_IRWXU), 0);
  // The link's target does not exist. Creating a file through the link would make it, which the
  // last check rules out.
  fs::create_symlink("victim", folder.path() / "link");

  EXPECT_EQ(OpenError(folder.PathOf(u"none")), FileError::kNotFound);
  EXPECT_EQ(OpenError(folder.PathOf(u"pipe")), FileError::kAccessDenied);
  // Cut off at the null, the name would be that of the existing file.
  EXPECT_EQ(OpenError(file + u'\0' + u"x"), FileError::kBadPath);
  EXPECT_EQ(OpenError(folder.PathOf(u"link"), Creation::kCreateNew), FileError::kAlreadyExists);
  EXPECT_FALSE(fs::exists(folder.path() / "victim"));
}

TEST(FileSystem, TellsEachEditionOfAFileFromTheOneBefore) {
  const kit::TemporaryDirectory folder;
  const kit::FallBackNight night;
  for (const kit::Republication& republication : kit::kRepublications) {
    SCOPED_TRACE(republication.what);
    const CString path = folder.Write(u"file", AsBytes("edition 1"));
    kit::FallBackNight::Date(ToUtf8(path));
    const std::optional<FileStatus> opened =
        GetFileSystem().Open(path, Access::kRead, Creation::kOpenExisting)->Status();
    ASSERT_TRUE(opened);
    // Status by name and status through the open file have to agree while nothing has changed.
    EXPECT_TRUE(IsSameEdition(*GetFileSystem().Status(path), *opened));

    republication.republish(ToUtf8(path), AsBytes("edition 2"));
    const std::optional<FileStatus> now = GetFileSystem().Status(path);
    ASSERT_TRUE(now);
    // Both contents have nine bytes, and the local times agree as well. These checks make sure
    // that size and local time cannot give the new edition away, so IsSameEdition has to go by
    // something else.
    EXPECT_EQ(now->size, opened->size);
    EXPECT_EQ(LocalTimeOf(now->modified), LocalTimeOf(opened->modified));
    EXPECT_FALSE(IsSameEdition(*now, *opened));
  }
}

TEST(FileSystem, AnOpenFileDescribesItselfAndNotWhatItsNameNamesNow) {
  const kit::TemporaryDirectory folder;
  const CString path = folder.Write(u"file", AsBytes("first"));
  const std::unique_ptr<File> file = GetFileSystem().Open(path, Access::kRead, Creation::kOpenExisting);
  const FileStatus first = *GetFileSystem().Status(path);
  // The new file takes over the name, while the open one goes on referring to the old file, which
  // no longer has a name.
  fs::rename(ToUtf8(folder.Write(u"new", AsBytes("second!"))), ToUtf8(path));

  EXPECT_EQ(file->Status()->identity, first.identity);
  EXPECT_EQ(file->Status()->size, first.size);
  EXPECT_NE(GetFileSystem().Status(path)->identity, first.identity);
}

TEST(TemporaryFiles, ArePrivateAndGoWithTheirFolder) {
  const fs::path folder = TemporaryFolder();
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  const std::unique_ptr<File> scratch = OpenScratchFile();
  // The scratch file is open but has no entry in the folder, so nothing of it is left to clear
  // away.
  EXPECT_TRUE(fs::is_empty(folder));

  WriteWholeFile(TemporaryFolder() + u"left", AsBytes("x"));
  RemoveTemporaryFolder();
  EXPECT_FALSE(fs::exists(folder));
  // After a removal the next call makes a folder again.
  EXPECT_TRUE(fs::exists(TemporaryFolder()));
}

}  // namespace
}  // namespace dictdriver::platform
