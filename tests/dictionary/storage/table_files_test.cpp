/*
 * Checks which files a dictionary's table files claim as their own, using empty files in the
 * temporary folder. The temporary base name gives the stem, and the table names are appended to
 * it. One test closes the object and looks at what is left, the other adds the needed files one by
 * one until the object finds them complete.
 */
#include "dictionary/storage/table_files.h"

#include <algorithm>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tests/kit/forwarding_file_system.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The real file system, counting the looks for single files.
class LookCountingFileSystem : public kit::ForwardingFileSystem {
 public:
  // Counts and then forwards, so the caller gets the real status.
  std::optional<platform::FileStatus> Status(TextView path) override {
    ++looks_;
    return real().Status(path);
  }

  int looks() const { return looks_; }

 private:
  int looks_ = 0;
};

void Touch(TextView path) { platform::WriteWholeFile(path, {}); }

// With its file name in capitals.
CString Upper(TextView path) {
  // The folder keeps its case, since on a case-sensitive file system it would otherwise be another
  // one. Just ASCII letters are changed.
  CString upper(platform::FileNameOf(path));
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
  });
  return CString(platform::FolderOf(path)).append(upper);
}

std::vector<CString> NeededWithoutFiles() {
  std::vector<CString> stems;
  for (const TableFileId& file : AllTableFiles()) {
    // Parameter tables are optional, so their absence must not make the set incomplete.
    if (IsKeptWithoutFiles(file) && !IsParameterTable(file.table)) {
      stems.push_back(MakeTableFileName(u"", file.table, file.kind));
    }
  }
  return stems;
}

// The files of a dictionary go with it, whatever the case of their names, and nothing else does. A close
// looks at the folder once, not for each file that the dictionary could have had.
TEST(TableFiles, CloseRemovesTheTableFilesThatAreThereAndNothingElse) {
  ASSERT_THAT(kit::TemporaryFilesInUse(), IsEmpty());
  // Ends like a table file but has another stem, so it must survive.
  const CString stranger = platform::JoinPath(platform::TemporaryFolder(), u"{other}plc.dbf");
  Touch(stranger);
  CString unknown;
  for (const bool base_name_goes_first : {false, true}) {
    SCOPED_TRACE(base_name_goes_first ? "without the base name" : "with the base name");
    std::optional<TableFiles> files(std::in_place);
    ASSERT_TRUE(files->MakeTempBaseName());
    const CString& base = files->GetTempBaseName();
    Touch(MakeTableFileName(base, TableId::kHeader, TableFileKind::kData));
    Touch(Upper(MakeTableFileName(base, TableId::kFormulas, TableFileKind::kIndex)));
    Touch(MakeTableFileName(base, TableId::kFormulas, TableFileKind::kMemo));
    // Has the right stem but no table's name. It is a copy of its own, because `base` refers into
    // `files` and is gone after the reset.
    unknown = CString(RemoveExtension(base)).append(u"unknown.dbf");
    Touch(unknown);
    // The table files must also be found when the base file itself has already been removed.
    if (base_name_goes_first) platform::GetFileSystem().Remove(base);
    // Put in place after the setup, so it counts just the looks made by the close.
    std::optional<LookCountingFileSystem> counting(std::in_place);
    files.reset();
    if (!base_name_goes_first) {
      EXPECT_LE(counting->looks(), 1);
    }
    counting.reset();
    EXPECT_THAT(kit::TemporaryFilesInUse(), ElementsAre(platform::FileNameOf(unknown), u"{other}plc.dbf"));
    platform::GetFileSystem().Remove(unknown);
  }
  platform::GetFileSystem().Remove(stranger);
}

TEST(TableFiles, FindsWhetherEveryNeededFileIsThere) {
  TableFiles files;
  ASSERT_TRUE(files.MakeTempBaseName());
  const TextView stem = RemoveExtension(files.GetTempBaseName());
  const std::vector<CString> needed = NeededWithoutFiles();
  ASSERT_FALSE(needed.empty());
  for (size_t i = 0; i < needed.size(); ++i) {
    // Asked before the file of this turn is added, so each incomplete set, from none to all but
    // one, must be refused.
    EXPECT_FALSE(files.AllTableFilesExist(true)) << i << " of " << needed.size();
    const CString path = CString(stem).append(needed[i]);
    // Files at odd positions get names in capitals, which must be found just the same.
    Touch(i % 2 ? Upper(path) : path);
  }
  EXPECT_TRUE(files.AllTableFilesExist(true));
  // A dictionary with files needs more than this set, so the same folder isn't enough for it.
  EXPECT_FALSE(files.AllTableFilesExist(false));
}

}  // namespace
}  // namespace dictdriver
