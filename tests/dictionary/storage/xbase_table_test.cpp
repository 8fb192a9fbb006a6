/*
 * Drives single xBase tables through the real module: Fill creates a table and inserts rows, and
 * the tests reopen it and read it back by its tags. Further tests cover the counting of opens,
 * tables without files, the unloading of the module while a table is open, and a module that lacks
 * entry points or refuses to start. The fixture's destructor unloads the module, so each test
 * loads its own.
 */
#include "dictionary/storage/xbase_table.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/storage/legacy_operations.h"
#include "dictionary/storage/table_set.h"
#include "dictionary/storage/xbase_module.h"
#include "platform/file_system.h"
#include "tests/kit/forwarding_file_system.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// The real file system, but that it knows one folder by a name of its own.
class AliasingFileSystem : public kit::ForwardingFileSystem {
 public:
  AliasingFileSystem(TextView alias, TextView folder) : alias_(alias), folder_(folder) {}

  std::string NativeName(TextView path) override {
    if (!path.starts_with(alias_)) return real().NativeName(path);
    // Swaps the alias for the folder and keeps the rest: /elsewhere/t.dbf becomes t.dbf in the
    // real folder.
    return real().NativeName(CString(folder_).append(path.substr(alias_.size())));
  }

 private:
  CString alias_;
  CString folder_;
};

class XBaseTableTest : public ::testing::Test {
 protected:
  // Runs while the tables are still members of the fixture, so they must cope with the module
  // being unloaded before them.
  ~XBaseTableTest() override { UnloadXBaseModule(); }

  // Leaves the table closed.
  template <typename Row>
  void Fill(XBaseTable& table, const std::vector<Row>& rows) {
    // Without this the calls below would succeed without writing anything.
    table.SetHasFiles(true);
    table.SetPath(TableFile::kData, path_);
    ASSERT_TRUE(table.Create(path_) && table.Open());
    for (const Row& row : rows) {
      // Encode fills the table's one record buffer and InsertRecord writes it, so the two must
      // alternate.
      table.GetRecord().Encode(row);
      ASSERT_TRUE(table.InsertRecord());
    }
    ASSERT_TRUE(table.Close());
  }

  kit::TemporaryDirectory folder_;
  // The Cyrillic letter checks that names beyond ASCII reach the module. folder_ must be declared
  // above, since its path is used here.
  CString path_ = folder_.PathOf(u"t\u0416.dbf");
  XBaseTable members_{GetTableSchema(TableId::kViewTables)};
  ModelAllowance allowance_;
};

TEST_F(XBaseTableTest, ReadsByEachTagWhatItHasInserted) {
  // Each row is owner, member and position, in an order that fits neither tag.
  Fill<MemberRecord>(members_, {{20, 7, 1}, {3, 9, 0}, {20, 8, 0}, {100, 6, 0}});
  ASSERT_TRUE(members_.Open());
  const RecordTable<MemberRecord> rows(members_, allowance_);
  const auto member = [](uint32_t id) { return Field(&MemberRecord::member_id, id); };

  // First returns the row that was inserted first, while ReadAll follows the first tag: owner 3
  // comes before 20 and 100, and within 20 position 0 (member 8) comes before position 1 (member
  // 7).
  EXPECT_THAT(rows.First(), testing::Optional(member(7)));
  EXPECT_THAT(rows.ReadAll(), testing::Optional(ElementsAre(member(9), member(8), member(7), member(6))));
  // Five rows are asked for, but the group ends after two. Owner 19 doesn't exist, and the read
  // must not slip on to owner 20.
  EXPECT_THAT(rows.ReadGroup(20, 5), ElementsAre(member(8), member(7)));
  EXPECT_THAT(rows.ReadGroup(19, 1), ElementsAre());
  EXPECT_THAT(rows.Find(6, kTagByMember), testing::Optional(Field(&MemberRecord::owner_id, 100)));

  EXPECT_FALSE(rows.Find(5, kTagByMember));
  // A key that isn't found is an answer and no failure. A tag number one past the last is a
  // failure, and the two must stay distinguishable.
  EXPECT_FALSE(rows.LastReadFailed());
  EXPECT_FALSE(members_.ReadNext(members_.Schema().tags.size()));
  EXPECT_TRUE(rows.LastReadFailed());
}

// The module is handed the name that the file system in place has for a table's files.
TEST_F(XBaseTableTest, ReachesItsFilesUnderTheNameThatTheFileSystemGives) {
  const AliasingFileSystem files(u"/elsewhere/", folder_.PathOf(u""));
  // Changed before Fill, which hands path_ to the table.
  path_ = u"/elsewhere/t\u0416.dbf";
  Fill<MemberRecord>(members_, {{20, 7, 1}});
  ASSERT_TRUE(members_.Open());
  EXPECT_THAT(RecordTable<MemberRecord>(members_, allowance_).First(),
              testing::Optional(Field(&MemberRecord::member_id, 7)));
  // Shows that the file was made in the real folder and not under the alias.
  EXPECT_THAT(folder_.Contents(), testing::Contains("t\u0416.dbf"));
}

TEST_F(XBaseTableTest, CarriesLettersAndMemos) {
  XBaseTable header(GetTableSchema(TableId::kHeader));
  Fill<HeaderRecord>(header, {{u"Caf\u00E9", u"", {1, 1, 'B'}, 77, 2}});
  ASSERT_TRUE(header.Open());
  const HeaderRecord read = RecordTable<HeaderRecord>(header, allowance_).First().value();
  EXPECT_EQ(read.name, u"Caf\u00E9");
  EXPECT_EQ(read.version, kNewestDictionaryVersion);
  EXPECT_EQ(read.last_id, 77U);

  XBaseTable formulas(GetTableSchema(TableId::kFormulas));
  // Inserted as b, a but expected as a, b, so the empty text comes first. The long text is the
  // longest that a formula may have.
  Fill<FormulaRecord>(formulas, {{u"b", CString(1535, u'x')}, {u"a", u""}});
  ASSERT_TRUE(formulas.Open());
  EXPECT_THAT(RecordTable<FormulaRecord>(formulas, allowance_).ReadAll().value(),
              ElementsAre(Field(&FormulaRecord::formula_text, u""),
                          Field(&FormulaRecord::formula_text, CString(1535, u'x'))));
}

TEST_F(XBaseTableTest, CountsOpensButNotThoseThatFail) {
  Fill<MemberRecord>(members_, {{1, 2, 0}});
  // Two opens and one close leave the table open, so the read works. The second close ends it, and
  // a further one does no harm.
  ASSERT_TRUE(members_.Open() && members_.Open() && members_.Close());
  EXPECT_TRUE(members_.ReadFirst());
  EXPECT_TRUE(members_.Close());
  EXPECT_FALSE(members_.ReadFirst());
  EXPECT_TRUE(members_.Close());

  const kit::CapturedMessages messages;
  members_.SetPath(TableFile::kData, folder_.PathOf(u"missing.dbf"));
  EXPECT_FALSE(members_.Open());
  // A failed open must not be counted, or this second try would pass as a repeated open.
  EXPECT_FALSE(members_.Open());
  EXPECT_FALSE(members_.Open(TableFile::kWorking)) << "it was never given that path";
  EXPECT_THAT(messages.lines, testing::IsEmpty()) << "the module's results are shown to no one";
}

TEST_F(XBaseTableTest, WithoutFilesEverythingSucceedsAndIsEmpty) {
  // SetHasFiles was not called, so the table has no files behind it.
  members_.GetRecord().Encode(MemberRecord{1, 2, 3});
  EXPECT_TRUE(members_.Open() && members_.InsertRecord() && members_.Create(path_));
  // The row encoded above isn't handed back: the record found is blank.
  EXPECT_EQ(RecordTable<MemberRecord>(members_, allowance_).Find(1).value().member_id, 0U);
  EXPECT_THAT(RecordTable<MemberRecord>(members_, allowance_).ReadAll().value(), ElementsAre());
  EXPECT_THAT(folder_.Contents(), ElementsAre());
}

TEST_F(XBaseTableTest, OutlivesTheUnloadingOfItsModule) {
  Fill<MemberRecord>(members_, {{1, 2, 0}});
  ASSERT_TRUE(members_.Open());
  // The open table has to keep its module usable by itself. Loading and unloading it again for
  // another table must not disturb that either.
  UnloadXBaseModule();
  XBaseTable other(members_.Schema());
  Fill<MemberRecord>(other, {});
  UnloadXBaseModule();
  EXPECT_TRUE(members_.Seek(0, {1, 0}));
}

TEST_F(XBaseTableTest, WorkingFilesGoWithTheTableSet) {
  {
    DictionaryTableSet tables;
    tables.SetTablesWithoutFiles(false);
    ASSERT_TRUE(tables.OpenPhysicalPartTables(folder_.PathOf(u"base.tmp"), TableFile::kWorking));
    EXPECT_TRUE(tables.GetTable(TableId::kFormulas).IsOpen(TableFile::kWorking));
    // Makes sure that there were working files at all, since the empty folder below would
    // otherwise prove nothing.
    EXPECT_FALSE(folder_.Contents().empty());
  }
  EXPECT_THAT(folder_.Contents(), ElementsAre());
}

// The shared folder is searched first, and holds a module with nothing but an XDBInitXbase.
class HollowModuleTest : public XBaseTableTest {
 protected:
  HollowModuleTest() {
    settings_.Set(platform::kSystemSection, u"SharedFolder", FromUtf8(HOLLOW_XBASE_FOLDER));
    // Stands in for Fill, which can't be used because it needs a Create that succeeds.
    members_.SetHasFiles(true);
    members_.SetPath(TableFile::kData, path_);
  }

  kit::FakeSettings settings_;
  kit::CapturedMessages messages_;
};

TEST_F(HollowModuleTest, AMissingEntryPointIsNoSuccess) {
  EXPECT_FALSE(members_.Create(path_));
  EXPECT_FALSE(members_.Open());
  // One message for each of the eleven missing entry points. Create and Open both fail, yet the
  // number stays at eleven, so the second attempt doesn't report them again.
  EXPECT_THAT(messages_.lines, testing::Contains(testing::HasSubstr("28843")).Times(11));
}

TEST_F(HollowModuleTest, AModuleThatDoesNotStartIsSoughtAgain) {
  // Any text makes the module's XDBInitXbase return kOutOfMemory instead of kOk.
  settings_.Set(u"HollowXBase", u"Refuse", u"yes");
  EXPECT_EQ(XBaseModule().Load(), CSErrorCode::kXBaseFailure);
  EXPECT_EQ(AcquireXBaseModule(), nullptr);
  EXPECT_FALSE(members_.Create(path_));
  EXPECT_FALSE(members_.Open());
  EXPECT_THAT(messages_.lines, testing::Each(testing::HasSubstr("28843")));

  // The folder now holds no module, so the search goes on to the real one. It succeeds because the
  // earlier refusal isn't remembered.
  settings_.Set(platform::kSystemSection, u"SharedFolder", folder_.PathOf(u""));
  EXPECT_TRUE(members_.Create(path_) && members_.Open());
}

TEST_F(XBaseTableTest, LegacyOperations) {
  const kit::CapturedMessages messages;
  EXPECT_EQ(XBaseStatusMap(16, u""), CSErrorCode::kOk);
  EXPECT_EQ(XBaseStatusMap(17, u""), CSErrorCode::kGeneralFailure);
  // A message text changes the outcome from a plain status to an error of its own.
  EXPECT_EQ(XBaseStatusMap(9, u"why"), CSErrorCode{28807});
  EXPECT_THAT(messages.lines, ElementsAre(testing::HasSubstr("28844")));

  // A plain ASCII name, so that the folder's contents can be compared with a simple literal.
  path_ = folder_.PathOf(u"t.dbf");
  Fill<MemberRecord>(members_, {});
  // Takes the path of the data file and removes the index beside it, leaving the data.
  DeleteIndexFile(path_);
  EXPECT_THAT(folder_.Contents(), ElementsAre("t.dbf"));
}

}  // namespace
}  // namespace dictdriver
