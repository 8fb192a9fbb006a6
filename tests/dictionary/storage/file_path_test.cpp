/*
 * Checks how a path is split into name, relative directory and directory, how the directory is
 * expressed relative to a base, and how the relative form is resolved against a base again. The
 * paths are compared as text, and no file is touched.
 */
#include "dictionary/storage/file_path.h"

#include <optional>

#include <gtest/gtest.h>

namespace dictdriver {
namespace {

TEST(FilePath, SplitsAtEitherSeparator) {
  EXPECT_EQ(FilePath(u"D:\\a\\b.txt"), FilePath(u"b.txt", u"", u"D:\\a\\"));
  // The dot belongs to a folder, so it must not be taken for the start of an extension.
  EXPECT_EQ(FilePath(u"/a.b/c"), FilePath(u"c", u"", u"/a.b/"));
  EXPECT_EQ(FilePath(u"b.txt"), FilePath(u"b.txt", u"", u""));
  EXPECT_EQ(FilePath(u"/a/b.c.txt").GetBaseName(), u"b.c");
  EXPECT_EQ(FilePath(u"/a/b.c.txt").GetExtension(), u".txt");
}

TEST(FilePath, MakesItsDirectoryRelative) {
  // A base without a final separator loses its last part, so D:\data\reports counts as D:\data\.
  // Case is ignored for ASCII letters but not for umlauts. Another drive or an empty base leaves
  // the old relative directory in place.
  const struct {
    TextView directory, base, relative;
  } cases[] = {
      {u"D:\\data\\dict\\", u"D:\\data\\reports\\", u"..\\dict\\"},
      {u"D:\\data\\", u"D:\\data\\sub\\", u"..\\"},
      {u"d:\\DATA\\", u"D:\\data\\", u""},
      {u"D:\\\u00E4\\", u"D:\\\u00C4\\", u"..\\\u00E4\\"},
      {u"D:\\data\\dict\\", u"D:\\data\\reports", u"dict\\"},
      {u"/srv/data/", u"/srv/dict/new/", u"..\\..\\data/"},
      {u"/srv/data/", u"\\srv\\", u"data/"},
      {u"D:\\data\\", u"E:\\data\\", u"unchanged"},
      {u"D:\\data\\", u"", u"unchanged"},
  };
  for (const auto& c : cases) {
    FilePath path(u"x", u"unchanged", c.directory);
    path.MakeRelativeTo(c.base);
    EXPECT_EQ(ToUtf8(path.GetRelativeDirectory()), ToUtf8(c.relative)) << ToUtf8(c.base);
  }
}

TEST(FilePath, OnlyAWholeStepUpClimbs) {
  // A name such as .cfg starts with a dot but is no step. Climbing above the drive gives no
  // result, while /a/b/ can be climbed twice to reach the root.
  const struct {
    TextView relative, base;
    std::optional<TextView> resolved;
  } cases[] = {
      {u"..\\dict\\", u"D:\\data\\reports\\", u"D:\\data\\dict\\x"},
      {u"dict\\", u"D:\\data\\", u"D:\\data\\dict\\x"},
      {u"", u"/a/", u"/a/x"},
      {u".\\sub\\", u"/a/b/", u"/a/b/sub\\x"},
      {u"..\\.cfg\\", u"/a/b/", u"/a/.cfg\\x"},
      {u"../../", u"/a/b/", u"/x"},
      {u"..\\..\\y\\", u"D:\\a\\", std::nullopt},
      {u"dict\\", u"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilePath(u"x", c.relative, u"").ResolveAgainst(c.base), c.resolved) << ToUtf8(c.relative);
  }
}

}  // namespace
}  // namespace dictdriver
