/*
 * Checks descriptions of tables, locations and links that are held as values, apart from the
 * tables they come from. The first two tests need no dictionary. The others load one sample table
 * of each kind, turn tables into definitions with Define() and then compare, clear or rebuild
 * them, or add them to a definition set and link them there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physdb/schema/definitions/definition_set.h"
#include "physdb/schema/definitions/table_location.h"
#include "tests/kit/platform_fakes.h"
#include "tests/physdb/schema/test_dictionary.h"

namespace dictdriver {
namespace {

TEST(TextHandles, CompareWithOrWithoutCaseAndOuterSpaces) {
  const TextHandle padded = u"  Sales ";
  EXPECT_TRUE(*CompareTextHandles(padded, u"sales", Case::kIgnore, OuterSpaces::kIgnore));
  EXPECT_FALSE(*CompareTextHandles(padded, u"sales", Case::kIgnore, OuterSpaces::kRespect));
  EXPECT_FALSE(*CompareTextHandles(padded, u"sales", Case::kRespect, OuterSpaces::kIgnore));
  // A handle without text is neither equal nor unequal: the result carries an error, so it has to
  // be checked before it is dereferenced.
  EXPECT_EQ(CompareTextHandles(padded, {}, Case::kIgnore, OuterSpaces::kIgnore).code(),
            CSErrorCode::kGeneralFailure);
  EXPECT_EQ(ConvertHandleToAnsi(u"\u20AC"), (Bytes{0x80, 0, 0}));
}

TEST(TableLocations, AreKeptByKeyAndSlot) {
  using enum LocationSlot;
  TableLocationList list;
  list.SetFileLocation(4, {.path = u"a.dbf"}, kFirst);
  EXPECT_EQ(list.FindNode(TableLocationNode::kFree), nullptr) << "the free first node is used";
  // One key can hold different kinds in its two slots: key 4 now has a file in the first and SQL
  // in the second. Key 6 has its second slot alone.
  list.SetSqlLocation(4, {.owner_id = 9}, kSecond);
  list.SetFileLocation(6, {.path = u"b.dbf"}, kSecond);

  EXPECT_EQ(list.GetKindName(4, kSecond), u"SQL");
  EXPECT_EQ(list.GetFileLocation(4, kSecond), nullptr);
  EXPECT_EQ(list.GetSqlLocation(4, kSecond)->owner_id, 9U);
  EXPECT_EQ(list.GetFileLocation(6, kSecond)->path, u"b.dbf");
  EXPECT_EQ(list.GetFileLocation(6, kFirst), nullptr);

  // This location takes no key. It is found under key 0, and setting it drops the nodes of the
  // other keys, such as 4.
  list.SetDictLocation({u"x.dc5"}, kFirst);
  EXPECT_EQ(list.GetKindName(0, kFirst), u"DICT");
  EXPECT_EQ(list.FindNode(4), nullptr);
}

class Definitions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dictionary_.Load(AllKindsOfTable())); }
  PhysDbTableDef Define(TextView name) {
    return MakeTableDefinition(*dictionary_.tables.FindTableByName(name)).value();
  }

  TestDictionary dictionary_;
  PhysDbDefinitionSet set_;
};

TEST_F(Definitions, DriverRecordsRebuildATable) {
  const PhysDbTable& source = dictionary_.Use(u"File");
  PhysDbFileTable rebuilt(dictionary_.tables, 0);
  // The prefix expected below, copy, is the stem of this path and not of the source table, so the
  // path is set before the fields are added.
  rebuilt.SetPath(u"copy.dbf", u"D:\\");
  const DriverTableRecord record = MakeDriverTableRecord(source);
  SetNameFromDriverRecord(rebuilt, record);
  AddFieldsFromDriverRecords(rebuilt, record.fields);
  AddIndexesFromDriverRecords(rebuilt, MakeDriverIndexRecords(source));

  EXPECT_EQ(rebuilt.GetField(2)->GetDescription().prefix, u"copy");
  EXPECT_EQ(rebuilt.GetIndex(1)->GetKeyField(1), rebuilt.GetField(2));
  PhysDbTableDef definition = MakeTableDefinition(rebuilt).value();
  // Where a table lies does not count here: the path differs from that of File and the definitions
  // still match.
  EXPECT_TRUE(CompareTableDefinitions(definition, Define(u"File")));

  // Index 1 covers fields 1 and 2, and the map has no entry for 2, so the call fails. Index 0 is
  // still found as Id afterwards, so the change from 0 to 2 was not made there either.
  EXPECT_EQ(ReplaceFieldNumbers(definition.indexes, {{0, 2}, {1, 1}}), CSErrorCode::kGeneralFailure);
  EXPECT_EQ(FindIndexByExpression(definition, u"id "), 0U);
  // With all fields mapped, index 1 goes from {1, 2}, Name and City, to {1, 0}, Name and Id.
  EXPECT_EQ(ReplaceFieldNumbers(definition.indexes, {{0, 2}, {1, 1}, {2, 0}}), CSErrorCode::kOk);
  EXPECT_EQ(FindIndexByExpression(definition, u"Name, Id"), 1U);
  EXPECT_FALSE(CompareTableDefinitions(definition, Define(u"File")));
}

TEST_F(Definitions, TheDefaultDirectoryServesOnlyAFileWithoutALocation) {
  EXPECT_EQ(*GetTableFullPath(Define(u"File"), u"/x/"), u"D:\\data\\file.dbf");
  EXPECT_EQ(*GetTableFullPath(Define(u"Server"), u"/x/"), u"Server");
  PhysDbTableDef table = Define(u"DirLoc");
  EXPECT_EQ(*GetTableFullPath(table, u"/x/"), u"DirLoc");
  // Until now the connection kept the default directory away. Without it the table counts as a
  // plain file with no location.
  ClearTableDefinition(table, DefinitionPart::kConnection);
  EXPECT_EQ(*GetTableFullPath(table, u"/x/"), u"/x/DirLoc");
  ClearTableDefinition(table, DefinitionPart::kEverything);
  EXPECT_EQ(GetTableFullPath(table).code(), CSErrorCode::kGeneralFailure);
}

TEST_F(Definitions, TablesGetAliasesOfTheirOwn) {
  const PhysDbTableDef& first = set_.AddTable(Define(u"File"));
  const PhysDbTableDef& second = set_.AddTable({.name = u"file.dbf", .location = u"/x/"});
  // The alias is the name without its extension. As file equals File when case is ignored, the
  // second table gets a number.
  EXPECT_EQ(second.alias, u"file_1");
  EXPECT_EQ(set_.FindTableByPath(u"/x/FILE.dbf"), &second);
  EXPECT_EQ(set_.FindTableByFileName(u"FILE.dbf"), &first);
  EXPECT_EQ(set_.UnlinkTableDefinition(first).value().alias, u"File");
  EXPECT_EQ(set_.FindTableByFileName(u"FILE.dbf"), &second);
}

TEST_F(Definitions, LinksAreValidatedAndFollowTheirTables) {
  using enum CSErrorCode;
  const uint32_t file = set_.AddTable(Define(u"File")).id;
  const uint32_t server = set_.AddTable(Define(u"Server")).id;
  // AddTable() returns the stored definition, so this gives the second copy of Server the id 99
  // inside the set.
  const uint32_t twin = set_.AddTable(Define(u"Server")).id = 99;
  const PhysDbLinkDef& link = set_.AddLink({file, {0}, server, {0}});
  EXPECT_EQ(set_.ValidateLink(link, Report::kSilently), kOk);

  // The duplicate joins other fields than the stored link does, but the same two tables. The last
  // case joins Name to City, whose lengths differ.
  const std::pair<PhysDbLinkDef, CSErrorCode> cases[] = {
      {{file, {0}, 1234, {0}}, kLinkTableMissing},  {{file, {0}, file, {0}}, kLinkToSameTable},
      {{file, {1}, server, {1}}, kLinkDuplicate},   {{server, {0}, twin, {0, 1}}, kLinkFieldCountMismatch},
      {{server, {0}, file, {}}, kLinkIndexMissing}, {{server, {1}, file, {2}}, kLinkKeyLengthMismatch},
  };
  const kit::CapturedMessages messages;
  for (const auto& [faulty, fault] : cases) EXPECT_EQ(set_.ValidateLink(faulty, Report::kToUser), fault);
  EXPECT_EQ(messages.lines.size(), std::size(cases));

  set_.AddLink({file, {0}, twin, {0}});
  const PhysDbLinkDef& only = set_.AddLink({server, {0}, twin, {0}});
  // File leads to two tables, so its links are each one of several. Server leads to one, and that
  // two links arrive at twin makes no difference.
  set_.AssignLinkKinds();
  EXPECT_EQ(link.kind, LinkDefKind::kOneOfSeveral);
  EXPECT_EQ(only.kind, LinkDefKind::kSingle);
  set_.RemoveLinksOfTable(twin);
  EXPECT_THAT(set_.FindLinksOfTable(server), testing::ElementsAre(&link));
  set_.RemoveLinkDefinition(link);
  EXPECT_EQ(set_.FindLink(file, server), nullptr);
}

}  // namespace
}  // namespace dictdriver
