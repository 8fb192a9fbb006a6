/*
 * Checks the readers of dBase tables and memo files and the packing of index keys, on small
 * contents written out byte by byte. FileOf turns such contents into an open file, and kLayout
 * describes the records for both the table and the key test.
 */
#include <gtest/gtest.h>

#include "modules/xbase/format/damaged_file.h"
#include "modules/xbase/format/dbf_reader.h"
#include "modules/xbase/format/dbt.h"
#include "modules/xbase/format/mdx_key.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::xbase {
namespace {

using namespace std::string_literals;

// The name is fixed, so a second call for the same folder would write over the first file.
std::unique_ptr<platform::File> FileOf(const kit::TemporaryDirectory& folder, ByteView contents) {
  return platform::GetFileSystem().Open(folder.Write(u"file", contents), platform::Access::kReadWrite,
                                        platform::Creation::kOpenExisting);
}

const DbfLayout kLayout = *DbfLayout::For({{"Name", ColumnType::kCharacter, 4},
                                           {"Sum", ColumnType::kNumeric, 6, 2},
                                           {"Day", ColumnType::kDate, 8},
                                           {"Paid", ColumnType::kLogical, 1}},
                                          /*has_index=*/false);

TEST(Dbf, ReadsValuesAndTakesBlanksAndNonsenseForNothing) {
  const kit::TemporaryDirectory folder;
  // A record takes 20 bytes: the deletion mark, then 4, 6, 8 and 1 for the columns. The second is
  // marked deleted and holds asterisks for a number, February 29 of a year without one, and a
  // question mark, which read as no value.
  DbfReader reader(FileOf(folder, kLayout.Encode(AsBytes("  ab  -1.5020240229y"
                                                         "*    ******20230229?"))));
  const std::vector<Column>& columns = reader.layout().columns;
  const Record second = reader.Read(2);
  EXPECT_TRUE(second.IsDeleted());
  EXPECT_FALSE(second.Number(columns[1]) || second.Date(columns[2]) || second.Logical(columns[3]));
  const Record first = reader.Read(1);
  // Only trailing blanks are padding; the leading one belongs to the text.
  EXPECT_EQ(first.Text(columns[0]), " ab");
  EXPECT_EQ(first.Number(columns[1]), -1.5);
  EXPECT_EQ(first.Date(columns[2]), (platform::CivilDate{2024, 2, 29}));
  EXPECT_EQ(first.Logical(columns[3]), true);
  // Records count from 1, and there are two.
  EXPECT_THROW(reader.Read(3), DamagedFile);
}

TEST(Dbt, ALevelThreeMemoRunsToItsEndMark) {
  const kit::TemporaryDirectory folder;
  const std::string text(700, 'm');
  // Blocks take 512 bytes, and block 0 is the header. The text fills bytes 512 to 1211, across a
  // block border, and the end mark follows. Block 3 starts at 1536, among the x's, and meets the
  // end of the file without a mark.
  MemoFile memos(FileOf(folder, AsBytes(std::string(512, '\0') + text + "\x1A\x1A" + std::string(400, 'x'))),
                 DbfVersion::kLevel3Memos);
  EXPECT_EQ(memos.Read(1), text);
  EXPECT_THROW(memos.Read(3), DamagedFile);
  EXPECT_EQ(memos.Read(memos.Append("more")), "more");
}

TEST(Mdx, PacksNumericKeys) {
  const KeyFormula formula = KeyFormula::Parse("sum", kLayout).value();
  // Five blanks stand for the deletion mark and Name, so the six characters of the sum land in
  // their column.
  const auto key = [&](const std::string& sum) {
    return formula.KeyOf(Record(AsBytes("     " + sum))).stored.substr(0, 4);
  };
  EXPECT_EQ(key("    15"), "\x36\x09\x15\x00"s);
  // Compared with 15, the sign sets the top bit of the second byte, and the smaller magnitude
  // lowers the first. The digits 25 are packed two to a byte.
  EXPECT_EQ(key("-0.025"), "\x33\x89\x25\x00"s);
  EXPECT_FALSE(KeyFormula::Parse("UPPER(NAME)", kLayout));
}

}  // namespace
}  // namespace dictdriver::xbase
