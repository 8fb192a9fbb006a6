/*
 * Checks PhysDbDatabase through its place in the process-wide list of opened databases, its
 * options, paths, physical tables and field mappings. The fixture supplies a dictionary whose view
 * a test hands over with SetView. Applying a database's options changes the process-wide ones, so
 * applies and restores have to balance.
 */
#include "physdb/connection/database.h"

#include "physdb/connection/opened_databases.h"
#include "physdb/connection/physical_tables.h"
#include "tests/physdb/connection/shop_fixture.h"
#include "tolib/options.h"

namespace dictdriver {
namespace {

using Database = ShopTest;

TEST_F(Database, TheListEndsThoseThatRemain) {
  const PhysDbDatabase unlisted;
  InitOpenedDatabaseList();
  auto* database = new PhysDbDatabase();
  // A second initialisation leaves the list as it is, with the database still at index 0. The one
  // built before the first call is not in it.
  InitOpenedDatabaseList();
  EXPECT_EQ(GetOpenedDatabase(0), database);
  EXPECT_EQ(GetOpenedDatabase(1), nullptr);

  database->SetView(&View());
  dictionary_ = nullptr;
  EXPECT_FALSE(kit::TemporaryFilesInUse().empty()) << "the database keeps the dictionary";
  // Ending the list also ends the database in it, so the test has no delete of its own. That drops
  // the last hold on the dictionary and its temporary file.
  TermOpenedDatabaseList();
  EXPECT_TRUE(kit::TemporaryFilesInUse().empty());
  EXPECT_EQ(GetOpenedDatabaseCount(), 0U);
}

TEST_F(Database, ItsOptionsAreInForceFromTheFirstApplyToTheLastRestore) {
  const DatabaseOptions& process = DesignerOptions::Instance().GetDatabaseOptions();
  PhysDbDatabase database;
  database.SetView(&View());
  DatabaseOptionsSnapshot& options = database.GetOptions();
  EXPECT_EQ(options.values().view_value, 2);
  // Nothing is applied yet, so this restore leaves 2 in force. After two applies the first restore
  // keeps 1 and the second brings back 2.
  options.RestoreOptions();
  EXPECT_EQ(process.convert_date_time_option, 2);
  options.ApplyOptions();
  options.ApplyOptions();
  options.RestoreOptions();
  EXPECT_EQ(process.convert_date_time_option, 1);
  options.RestoreOptions();
  EXPECT_EQ(process.convert_date_time_option, 2);
}

TEST_F(Database, PathsAreRelativeToTheReport) {
  PhysDbDatabase database;
  database.SetDictionaryPath(u"D:\\Dicts\\Main.dc5");
  EXPECT_EQ(database.GetRelativeDictionaryPath(), u"Main.dc5");
  // The report's own name does not count: one step up from its folder is the root, hence a single
  // "..". The folder name of 600 characters must not be cut on the way.
  database.SetReportLocation(u"D:\\" + CString(600, u'r') + u"\\Sales.report");
  EXPECT_EQ(database.GetRelativeDictionaryPath(), u"..\\Dicts\\Main.dc5");
}

TEST_F(Database, PhysicalTablesComeFromTheViewOrElseTheDefinitions) {
  PhysDbDefinitionSet definitions;
  definitions.AddTable(*MakeTableDefinition(*Field(u"Notes.Code").GetSourceTable()));
  PhysDbDatabase database(std::move(definitions));
  database.SetReportLocation(u"/reports/");
  // The first pass has no view and uses the definitions, the second uses the view; both must give
  // the same answers. Index 9 is past the last table.
  for (DictionaryView* view : {static_cast<DictionaryView*>(nullptr), &View()}) {
    database.SetView(view);
    EXPECT_TRUE(IsPhysicalTableDefined(database, u"notes"));
    EXPECT_EQ(SetPhysicalTablePath(database, 0, u"new\\moved.dbf"), CSErrorCode::kOk);
    EXPECT_EQ(DescribePhysicalTables(database)[0].path, u"/reports/new\\moved.dbf");
    EXPECT_EQ(DescribePhysicalTables(database)[0].relative_path, u"new\\moved.dbf");
    EXPECT_EQ(SetPhysicalTablePath(database, 9, u"x"), CSErrorCode::kGeneralFailure);
  }
}

TEST_F(Database, AMappingSplitsItsNameAtTheFirstDot) {
  PhysDbDatabase database;
  database.AddFieldMapping({.qualified_name = u"undotted"});
  database.AddFieldMapping({.field_id = 5, .qualified_name = u"x.y.z"});
  EXPECT_EQ(database.FindFieldRecordByName(u"undotted")->name, u"");
  // The prefix is compared with its case, so a capital X finds nothing.
  EXPECT_EQ(database.FindFieldRecordByName(u"X.y.z"), std::nullopt);
  const PhysDbFieldDescription record = *database.FindFieldRecordByName(u"x.y.z");
  EXPECT_EQ(record.prefix + u'|' + record.name, u"x|y.z");
  EXPECT_EQ(database.FindFieldMappingByRecord(record)->field_id, 5U);
}

}  // namespace
}  // namespace dictdriver
