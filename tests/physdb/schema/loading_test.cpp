/*
 * Checks how dictionary rows become physical tables with fields, indexes and parameters. A test
 * builds rows, changes or damages them where needed, loads them into a TestDictionary and looks at
 * the outcome. Load() brings in the tables without their fields and indexes, which follow at the
 * first BeginUse(); Use() returns a table that has been through this step. A fault can therefore
 * show up in either of the two places.
 */
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/storage/model_allowance.h"
#include "physdb/schema/driver_modules.h"
#include "tests/kit/platform_fakes.h"
#include "tests/physdb/schema/test_dictionary.h"

namespace dictdriver {
namespace {

using kit::DictionaryBuilder;
using kit::DictionaryRows;

TEST(PhysicalLoading, TheLocationColumnsChooseTheKind) {
  TestDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(AllKindsOfTable()));

  EXPECT_EQ(dictionary.Use(u"File").GetKind(), PhysDbTableKind::kFile);
  EXPECT_EQ(dictionary.Use(u"File").MakeFullPath(), u"D:\\data\\file.dbf");

  const auto& dict_loc = dictionary.Use<PhysDbDictLocTable>(u"DictLoc");
  EXPECT_EQ(dict_loc.GetLocationPath(), FilePath(u"file.ddf", u"..\\data\\", u"D:\\data\\"));
  EXPECT_EQ(dict_loc.GetLocationText(), u"owner");

  const auto& dir_loc = dictionary.Use<PhysDbDirLocTable>(u"DirLoc");
  EXPECT_EQ(dir_loc.GetLocationText(), u"inner");
  EXPECT_EQ(dir_loc.GetFilePath().GetRelativeDirectory(), u"");
  EXPECT_EQ(dir_loc.GetSessionInfo()->user_id, u"admin");
  EXPECT_TRUE(dir_loc.IsPCDatabaseModule());

  const auto& server = dictionary.Use<PhysDbServerTable>(u"Server");
  // The full path of a server table is made of the server name, a dot and the table name, with no
  // directory.
  EXPECT_EQ(server.MakeFullPath(), u"main.Server");
  EXPECT_EQ(server.GetConnectionTexts().database_name, u"shop");
  EXPECT_EQ(server.GetConnectionTexts().user_id, u"ann");

  // All three columns are filled, and the dictionary location wins over the directory location and
  // the server.
  EXPECT_EQ(TableKindOf({.server_id = 7, .dictionary_location = u"a", .directory_location = u"b"}),
            PhysDbTableKind::kDictLoc);
}

TEST(PhysicalLoading, FieldsAndIndexesComeAtTheFirstUse) {
  TestDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(AllKindsOfTable()));
  PhysDbTable& table = *dictionary.tables.GetTable(0);
  EXPECT_EQ(table.GetFieldCount(), 0U);
  // Two uses are begun here and three are ended below. The spare EndUse() has to leave the
  // unsigned count at 0 and not wrap it round.
  ASSERT_TRUE(table.BeginUse() && table.BeginUse());

  ASSERT_EQ(table.GetFieldCount(), 3U);
  const PhysDbField& name = *table.GetField(1);
  EXPECT_EQ(name.GetQualifiedName(), u"File.Name");
  EXPECT_EQ(name.GetHelpText(), u"In full");
  EXPECT_EQ(name.GetDescription().native, (PhysDbNativeType{0, 4, 40, 0}));

  ASSERT_EQ(table.GetIndexCount(), 2U);
  EXPECT_TRUE(table.GetIndex(0)->GetDescription().unique);
  EXPECT_EQ(table.GetIndex(1)->GetKeyExpression(), u"Name, City");
  EXPECT_EQ(table.GetIndex(1)->GetKeyLength(), 60);
  EXPECT_EQ(dictionary.last_id, 1000U) << "loading must not use up ids";

  for (int i = 0; i < 3; ++i) table.EndUse();
  EXPECT_EQ(table.GetUseCount(), 0U);
}

TEST(PhysicalLoading, AFailedLoadLeavesNothingAndFailsEveryTime) {
  using Rows = DictionaryRows;
  // Each damage takes the last row of one table away, so the load can fail after a part of T has
  // already been read.
  const std::pair<const char*, std::function<void(Rows&)>> damages[] = {
      {"ptf", [](Rows& rows) { rows.physical_table_fields.pop_back(); }},
      {"pfd", [](Rows& rows) { rows.field_descriptions.pop_back(); }},
      {"ptx", [](Rows& rows) { rows.physical_table_indexes.pop_back(); }},
      {"pdx", [](Rows& rows) { rows.indexes.pop_back(); }},
      {"pxf", [](Rows& rows) { rows.index_fields.pop_back(); }},
  };
  for (const auto& [name, damage] : damages) {
    Rows rows = DictionaryBuilder()
                    .AddTable({u"T", kit::InFile(u"t.dbf"), {{u"A"}, {u"B"}}, {{{u"A"}}, {{u"A", u"B"}}}})
                    .Rows();
    damage(rows);
    TestDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(rows));
    PhysDbTable& table = *dictionary.tables.GetTable(0);
    // Trying again shows that a failed load is not taken for a finished one, which would let the
    // second BeginUse() succeed on an empty table.
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(table.BeginUse()) << name;
    EXPECT_EQ(table.GetFieldCount() + table.GetIndexCount() + table.GetUseCount(), 0U) << name;
  }
}

TEST(PhysicalLoading, AFieldIsFoundOnceItsTableCanBeLoaded) {
  const DictionaryRows rows = DictionaryBuilder().AddTable({u"T", kit::InFile(u"t.dbf"), {{u"A"}}}).Rows();
  const uint32_t id = rows.field_descriptions.front().id;
  TestDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(rows));
  XBaseTable& descriptions = dictionary.GetTables().GetTable(TableId::kFieldDescriptions);
  const CString path = descriptions.GetPath(TableFile::kData);

  // Without a path the descriptions cannot be read, so the first lookup finds nothing. That
  // failure must not stick to T, or the lookup after the path is restored would fail as well.
  descriptions.SetPath(TableFile::kData, {});
  EXPECT_EQ(dictionary.tables.FindFieldByID(id), nullptr);
  descriptions.SetPath(TableFile::kData, path);
  EXPECT_NE(dictionary.tables.FindFieldByID(id), nullptr);
}

TEST(PhysicalLoading, TheDeclaredCountsDecide) {
  DictionaryRows rows =
      DictionaryBuilder().AddTable({u"T", kit::InFile(u"t.dbf"), {{u"A"}, {u"B"}}, {{{u"B", u"A"}}}}).Rows();
  // The rows of both columns stay and just the declared count shrinks. With 1, T has A alone, and
  // the key over B and A keeps A, so both counts are 1. With 0 both are 0.
  for (const uint16_t field_count : {0, 1}) {
    rows.physical_tables[0].field_count = field_count;
    TestDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(rows));
    EXPECT_EQ(dictionary.Use(u"T").GetFieldCount(), field_count);
    EXPECT_EQ(dictionary.Use(u"T").GetIndex(0)->GetKeyFieldCount(), field_count)
        << "a key field that it lacks is dropped";
  }
}

TEST(PhysicalLoading, AServerTableNeedsItsServerAndHasParametersFromLetterB) {
  DictionaryRows rows = DictionaryBuilder().AddTable({u"T", kit::InEmbeddedDatabase(u"db")}).Rows();
  // Just the declared count is raised here. A header with letter A makes the loader pass over it,
  // and with B the table has two parameters.
  rows.physical_tables[0].parameter_count = 2;
  for (const auto& [letter, count] : {std::pair('A', 0U), std::pair('B', 2U)}) {
    rows.header[0].version.letter = letter;
    TestDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(rows));
    EXPECT_EQ(dictionary.Use<PhysDbServerTable>(u"T").GetParameterCount(), count);
  }
  // A missing field row fails the first use of a table, but a missing server row already fails
  // Load().
  rows.servers.clear();
  EXPECT_FALSE(TestDictionary().Load(rows));
}

TEST(PhysicalLoading, WithAMetadataComponentFileTablesLoadNothing) {
  TestDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(AllKindsOfTable()));
  // Set after Load(), the flag still takes effect, because the fields have not been read yet.
  // Use() itself goes on working for a file table, which just stays empty.
  dictionary.has_component = true;
  EXPECT_EQ(dictionary.Use(u"DirLoc").GetFieldCount(), 0U);
  EXPECT_EQ(dictionary.Use(u"Server").GetFieldCount(), 3U);
}

TEST(PhysicalLoading, TheSqlServerModulesOfTheSettingsLoseTheirBrackets) {
  kit::FakeSettings settings;
  settings.Set(kDriverModulesSection, u"SqlServer", u"first;second");
  // The setting is a list split at semicolons and matched without case, so SECOND is found and
  // lgodbc is not. A name loses its brackets when it has both of them. A location of one or two
  // parts loses those of its last part, while one of three parts keeps them. With the unbalanced
  // name [Orders the location is left alone too, but the field still becomes Id.
  const struct {
    CString module, name, location, expected_name, expected_location, expected_field;
  } cases[] = {
      {u"SECOND", u"[Orders]", u"dbo.[Orders]", u"Orders", u"dbo.Orders", u"Id"},
      {u"first", u"[Orders]", u"shop.dbo.[Orders]", u"Orders", u"shop.dbo.[Orders]", u"Id"},
      {u"first", u"[Orders]", u"[Orders]", u"Orders", u"Orders", u"Id"},
      {u"first", u"[Orders", u"dbo.[Orders]", u"[Orders", u"dbo.[Orders]", u"Id"},
      {u"lgodbc", u"[Orders]", u"dbo.[Orders]", u"[Orders]", u"dbo.[Orders]", u"[Id]"},
  };
  for (const auto& c : cases) {
    kit::SourcePlan source = kit::OnServer(c.module, u"main", u"shop");
    source.location.file_name = c.location;
    TestDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(DictionaryBuilder().AddTable({c.name, source, {{u"[Id]"}}})));
    // Stops here if the name is wrong, since Use() needs a table of that name to return.
    ASSERT_EQ(dictionary.tables.GetTable(0)->GetName(), c.expected_name);
    const PhysDbTable& table = dictionary.Use(c.expected_name);
    EXPECT_EQ(table.GetFilePath().GetFileName(), c.expected_location);
    EXPECT_EQ(table.GetField(0)->GetName(), c.expected_field);
  }
}

TEST(PhysicalLoading, ShortMemoFieldsOfTheXBaseModuleGrowByFour) {
  // In the XBase module A grows from 2 to 6 and B from 7 to 11. C stays, because 8 is no longer
  // short, and D stays because it is no memo. The other module keeps all four sizes.
  const std::vector<kit::ColumnPlan> columns = {{u"A", DB_TYPE_LONG_STRING, 2},
                                                {u"B", DB_TYPE_BLOB, 7},
                                                {u"C", DB_TYPE_BLOB, 8},
                                                {u"D", DB_TYPE_STRING, 2}};
  TestDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(DictionaryBuilder()
                                  .AddTable({u"XBase", kit::InFile(u"a.dbf", u"LGXBASE"), columns})
                                  .AddTable({u"Other", kit::InFile(u"b.dbf", u"lgtext"), columns})));
  const auto sizes = [&](TextView table) {
    std::vector<int> found;
    for (const auto& field : dictionary.Use(table).GetFieldArray()) {
      // The native size has to grow along with the size that the engine sees, so the two are
      // compared for each field.
      EXPECT_EQ(field->GetDescription().native.byte_size, field->GetDescription().byte_size);
      found.push_back(field->GetDescription().byte_size);
    }
    return found;
  };
  EXPECT_EQ(sizes(u"XBase"), (std::vector{6, 11, 8, 2}));
  EXPECT_EQ(sizes(u"Other"), (std::vector{2, 7, 8, 2}));
}

// Physical tables that all name one server row each keep a copy of its texts, and pay for it.
TEST(PhysicalLoading, CopiesOfAServersTextsArePaidFor) {
  // Returns how much of the allowance one load uses up. Taking the cost with empty texts from the
  // cost with long ones leaves what the texts themselves cost.
  const auto cost_with_server = [](TextView text) {
    DictionaryRows rows = AllKindsOfTable().Rows();
    // A row with id 0 is passed over, because the id is used next to find a table that names this
    // server.
    ServerRecord& server =
        *std::ranges::find_if(rows.servers, [](const ServerRecord& row) { return row.id; });
    server = {server.id, CString(text), CString(text), CString(text)};
    PhysicalTableRecord copy =
        *std::ranges::find(rows.physical_tables, server.id, &PhysicalTableRecord::server_id);
    // The copies declare no fields or indexes, so they need no further rows of their own.
    copy.field_count = copy.index_count = 0;
    for (uint32_t i = 0; i < 100; ++i) {
      copy.id = 5000 + i;
      copy.name = u"Copy" + IntegerText(static_cast<int>(i));
      rows.physical_tables.push_back(copy);
    }
    TestDictionary dictionary;
    const uint64_t before = dictionary.GetTables().GetAllowance().left();
    EXPECT_TRUE(dictionary.Load(rows));
    return before - dictionary.GetTables().GetAllowance().left();
  };
  const CString text(127, u'x');
  // The factor 101 is the original table and its 100 copies, and 3 is the number of server texts
  // filled in. The bound is a lower one, as the rows may keep the texts elsewhere too.
  EXPECT_GE(cost_with_server(text) - cost_with_server(u""), 101 * 3 * TextCost(text));
}

}  // namespace
}  // namespace dictdriver
