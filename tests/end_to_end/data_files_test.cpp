// What is particular to data in SQLite and dBASE files.

#include "platform/file_system.h"
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

using testing::HasSubstr;

// Reads SQLite and dBASE files through a dictionary and checks the rows, the messages and that
// queries leave no new files behind. A test writes data files into folder_, adds tables that point
// to them to dictionary_, and only then calls LogOn and runs its queries. AddPeople lets a table
// go by any name and location in the dictionary. Where the folder is compared, it is first listed
// after LogOn, so that only what the queries create would show.
class DataFiles : public EndToEnd {
 protected:
  // Adds a table with the columns of People() that is stored as `source` says.
  void AddPeople(const CString& name, SourcePlan source) {
    if (source.server) source.location.file_name = u"People";
    dictionary_.AddTable({name, std::move(source), People().columns});
  }
};

class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) { current_path(folder); }
  ~InFolder() {
    std::error_code ignored;
    current_path(previous_, ignored);
  }

 private:
  // Set before the constructor's body changes the folder, so it holds the one to go back to.
  std::filesystem::path previous_ = std::filesystem::current_path();
};

TEST_F(DataFiles, OneQueryMixesSeveralSqliteFilesAndDbase) {
  // The only pet belongs to 2, so Ada has none in either table and the outer joins give null.
  const auto pets = [](const CString& name, const char* pet) {
    return DataTable{name, {{u"Owner", DB_TYPE_INT32}, {u"Pet", DB_TYPE_STRING, 8}}, {{"2", pet}}};
  };
  // The ? and # in the third file's name would start the query and the fragment of an SQLite URI;
  // here they belong to the name.
  dictionary_.AddTable(WriteSqliteTable(PathOf("one.sqlite"), People()))
      .AddTable(WriteDbaseTable(PathOf("cats.dbf"), pets(u"Cats", "Tom")))
      .AddTable(WriteSqliteTable(PathOf("two?mode=rw#.sqlite"), pets(u"Dogs", "Rex")))
      .AddLink({u"People", {u"Id"}, u"Cats", {u"Owner"}, LinkJoin::kLeftOuter})
      .AddLink({u"People", {u"Id"}, u"Dogs", {u"Owner"}, LinkJoin::kLeftOuter});
  LogOn();
  const std::vector<std::string> files = folder_.Contents();

  EXPECT_EQ(Rows({{"People.Name", "Cats.Pet", "Dogs.Pet"}}), (Lines{"Ada|null|null", "Bo|Tom|Rex"}));
  EXPECT_EQ(folder_.Contents(), files);
}

TEST_F(DataFiles, AreFoundRelativeToTheDictionaryOrBesideIt) {
  // The files have lower-case names, while two of the locations use upper case and backslashes.
  // For the paths with a drive, the file of the same name beside the dictionary is taken.
  create_directory(PathOf("data"));
  WriteSqliteTable(PathOf("data/deep.sqlite"), People());
  WriteSqliteTable(PathOf("near.sqlite"), People());
  WriteDbaseTable(PathOf("people.dbf"), People());
  AddPeople(u"Relative", InEmbeddedDatabase(u"DATA\\deep.sqlite"));
  AddPeople(u"Absolute", InEmbeddedDatabase(folder_.PathOf(u"data/deep.sqlite")));
  AddPeople(u"OldDrive", InEmbeddedDatabase(u"D:\\old\\near.sqlite"));
  AddPeople(u"OldFile", InFile(u"C:\\DATA\\PEOPLE.DBF"));
  const HostClient interactive(DB_LOCATION_INTERACTIVE);
  LogOn();

  for (const std::string table : {"Relative", "Absolute", "OldDrive", "OldFile"}) {
    EXPECT_EQ(Rows({{table + ".Name"}}), (Lines{"Ada", "Bo"})) << table;
  }
}

TEST_F(DataFiles, AreFoundInTheCurrentFolderWhenTheHostNamesNoDictionary) {
  dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()));
  LogOn();
  create_directory(PathOf("elsewhere"));
  DataTable others = People();
  others.rows = {{"3", "Cy"}};
  WriteSqliteTable(PathOf("elsewhere/data.sqlite"), others);
  const InFolder elsewhere(PathOf("elsewhere"));

  // The named session looks beside ../test.dc5 and finds Ada and Bo. The other has its dictionary
  // from logon data alone, so data.sqlite is sought in the current folder, where Cy is.
  HostSession named;
  Require(named.LogOn({DictionaryAt("../test.dc5")}));
  HostSession unnamed;
  Require(unnamed.LogOn({}, session_.logon_data()));

  EXPECT_EQ(Rows(named, {{"People.Name"}}), (Lines{"Ada", "Bo"}));
  EXPECT_EQ(Rows(unnamed, {{"People.Name"}}), Lines{"Cy"});
}

TEST_F(DataFiles, OneThatIsMissingOrDamagedIsNamedWhenAQueryUsesIt) {
  dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()));
  folder_.Write(u"junk.sqlite", Bytes(4096, 'j'));
  folder_.Write(u"junk.dbf", Bytes(100, 'j'));
  WriteDbaseTable(PathOf("memo.dbf"), {u"", {{u"Name", DB_TYPE_LONG_STRING}}, {{"text"}}});
  // The .dbf itself stays in place, so the message has to name the lost memo file.
  remove(PathOf("memo.dbt"));
  // Taken as a URI, the third location would create new.sqlite, which the comparison of the
  // folder's contents below would show.
  const std::pair<SourcePlan, const char*> cases[] = {
      {InEmbeddedDatabase(u"gone.sqlite"), "gone.sqlite"},
      {InEmbeddedDatabase(u"junk.sqlite"), "junk.sqlite"},
      {InEmbeddedDatabase(u"file:new.sqlite?mode=rwc"), "new.sqlite"},
      {InFile(u"gone.dbf"), "gone.dbf"},
      {InFile(u"junk.dbf"), "junk.dbf"},
      {InFile(u"memo.dbf"), "memo.dbt"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) AddPeople(u"T" + FromUtf8(std::to_string(i)), cases[i].first);
  LogOn();
  const std::vector<std::string> files = folder_.Contents();

  for (size_t i = 0; i < std::size(cases); ++i) {
    const HostRowset rowset = session_.Open({{"T" + std::to_string(i) + ".Name"}});
    EXPECT_EQ(rowset.outcome(), DB_FAILED);
    EXPECT_THAT(rowset.outcome().messages, HasSubstr(cases[i].second));
  }
  EXPECT_EQ(Rows({{"People.Name"}}), (Lines{"Ada", "Bo"}));
  EXPECT_EQ(folder_.Contents(), files);
}

TEST_F(DataFiles, DeletedDbaseRecordsAreLeftOut) {
  dictionary_.AddTable(WriteDbaseTable(PathOf("numbers.dbf"), Numbers(4)));
  Bytes file = platform::ReadWholeFile(folder_.PathOf(u"numbers.dbf"));
  // A dBASE header holds its own length at byte 8 and that of a record at byte 10. A record starts
  // with its deletion mark, * where it is deleted. With the first, second and last of four records
  // marked, 3 remains.
  const size_t header_length = LoadLittle<uint16_t>(file, 8);
  const size_t record_length = LoadLittle<uint16_t>(file, 10);
  for (const size_t record : {0, 1, 3}) file[header_length + record * record_length] = '*';
  folder_.Write(u"numbers.dbf", file);
  LogOn();

  EXPECT_EQ(Rows({{"Numbers.Id"}}), Lines{"3"});
}

TEST_F(DataFiles, SqliteComparesByTheDeclaredTypeHoweverAValueIsStored) {
  RunSqliteScript(PathOf("data.sqlite"), R"(
      CREATE TABLE Loose (Id INTEGER, Count TEXT, Code INTEGER, Name TEXT COLLATE NOCASE, Sold, Stamp);
      INSERT INTO Loose VALUES (1, '9.0', 9, 'ada', 'T', '2024-02-28 13:05'),
                               (2, '10', 10, 'ADA', 'false', '2024-02-28T14:05:00.000+01:00'),
                               (3, '', NULL, '', -1, '');)");
  SourcePlan source = InEmbeddedDatabase(u"data.sqlite");
  // Only the last part is the name of the table in SQLite.
  source.location.file_name = u"shop.dbo.Loose";
  dictionary_.AddTable({u"T",
                        source,
                        {{u"Id", DB_TYPE_INT32},
                         {u"Count", DB_TYPE_INT32},
                         {u"Code"},
                         {u"Name"},
                         {u"Sold", DB_TYPE_BOOLEAN},
                         {u"Stamp", DB_TYPE_DATE_TIME}}});
  LogOn();
  const auto ids = [&](const char* field, DbComparison comparison, const char* value) {
    return Rows({{"T.Id"}, HostCondition::Leaf(field, comparison, HostValue::Text(value))});
  };

  // As numbers, 10 is above 9 and '9.0' is not; as text, '10' would come before '9'.
  EXPECT_EQ(ids("T.Count", DB_COMPARE_GREATER, "9"), Lines{"2"});
  // The 0 finds nothing, because the empty text of row 3 counts as null.
  const HostValue counts = HostValue::List({HostValue::Integer(0), HostValue::Integer(9)});
  EXPECT_EQ(Rows({{"T.Id"}, HostCondition::Leaf("T.Count", DB_COMPARE_EQUAL, counts)}), Lines{"1"});
  // Code is given no type and is compared as text, where "9" is above "10".
  EXPECT_EQ(ids("T.Code", DB_COMPARE_GREATER, "10"), Lines{"1"});
  // The column's NOCASE has no effect here, so ADA is not found.
  EXPECT_EQ(ids("T.Name", DB_COMPARE_EQUAL, "ada"), Lines{"1"});
  EXPECT_EQ(ids("T.Sold", DB_COMPARE_EQUAL, "true"), (Lines{"1", "3"}));
  // 14:05 at +01:00 is 13:05 in UTC, the same moment as in row 1.
  EXPECT_EQ(ids("T.Stamp", DB_COMPARE_EQUAL, "2024-02-28T13:05:00"), (Lines{"1", "2"}));
  // The expected lines stand in the order of their text, so row 2 with its 10 comes first.
  EXPECT_EQ(Rows({{"T.Count", "T.Sold", "T.Stamp"}}),
            (Lines{"10|false|2024-02-28T13:05:00", "9|true|2024-02-28T13:05:00", "null|true|null"}));
}

}  // namespace
}  // namespace dictdriver::kit
