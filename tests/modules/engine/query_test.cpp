/*
 * Tests queries from end to end: which tables a join takes in, how often it reads its files, how
 * its cost grows, and how stored values become the declared types. Tables are made in SQLite or
 * dBASE through the fixture, and results are compared as text or by their number of rows.
 */
#include <ctime>

#include "tests/kit/faulty_file_system.h"
#include "tests/modules/engine/engine_fixture.h"

namespace dictdriver::engine {
namespace {

using EngineQuery = EngineTest;

TEST_F(EngineQuery, JoinsEveryTableOnAPathBetweenTheWantedOnesAndNoOther) {
  // Each table lacks its own number, so the numbers that are left name the tables that were not joined.
  constexpr int kTables = 7;
  std::vector<RefPtr<IField>> tables;
  for (int n = 0; n < kTables; ++n) {
    const std::string name = "T" + std::to_string(n);
    Sql("CREATE TABLE " + name + " AS SELECT value AS V FROM json_each('[0,1,2,3,4,5,6]') WHERE value <> " +
        std::to_string(n));
    tables.push_back(SqliteColumn(FromUtf8(name)));
  }
  // Two triangles that meet in 2, a tail, and a table that is linked to itself.
  std::vector<LinkSketch> links;
  for (const auto& [from, to] :
       {std::pair{0, 1}, {1, 2}, {2, 0}, {3, 2}, {3, 4}, {4, 2}, {5, 4}, {5, 6}, {6, 6}}) {
    links.push_back({tables[from], tables[to]});
  }
  // The joined tables keep only the numbers they share, so table n has taken part exactly when n
  // is missing. From 0 to 1 there is a direct link and a way round through 2; 0, 1 and 2 are
  // joined and 3 to 6 remain.
  const auto left_out = [&](int a, int b) { return Rest(Execute({tables[a], tables[b]}, links)); };

  EXPECT_THAT(left_out(0, 1), testing::UnorderedElementsAre("3", "4", "5", "6"));
  // Between 5 and 2 lie 4 and, by the longer way, 3. The triangle's other corners, 0 and 1, lead
  // nowhere new and stay out, as does the tail's end, 6.
  EXPECT_THAT(left_out(5, 2), testing::UnorderedElementsAre("0", "1", "6"));
  EXPECT_THAT(left_out(1, 3), testing::UnorderedElementsAre("5", "6"));
  // The link from 6 to itself must neither add a table nor disturb the path through 5.
  EXPECT_THAT(left_out(6, 4), testing::UnorderedElementsAre("0", "1", "2", "3"));
}

TEST_F(EngineQuery, ReadsADbaseFileOnceInAnyKindOfJoin) {
  constexpr uint32_t kCount = 20000;
  kit::DataTable table{u"T", {{u"V", DB_TYPE_INT32}}};
  for (uint32_t n = 0; n < kCount; ++n) table.rows.push_back({std::to_string(n)});
  kit::WriteDbaseTable(folder_.path() / "t.dbf", table);
  int reads = 0;
  const kit::FaultyFileSystem counting([&](kit::FileOperation operation, TextView path) {
    reads += operation == kit::FileOperation::kRead && path.ends_with(u".dbf");
    return std::nullopt;
  });
  const RefPtr<IField> left = DbaseColumn(u"t.dbf");
  const RefPtr<IField> right = DbaseColumn(u"t.dbf");
  // A wrong count would make the number of reads below meaningless as a measure, so the test stops
  // here.
  ASSERT_EQ(Get(Execute({left}), &IRecordset::GetRecordCount), kCount);
  const int reads_of_one_scan = reads;

  for (const DbJoinKind kind : {DB_JOIN_INNER, DB_JOIN_LEFT_OUTER, DB_JOIN_RIGHT_OUTER, DB_JOIN_FULL_OUTER}) {
    reads = 0;
    // Both sides hold the same distinct numbers, so each row has exactly one partner and the four
    // kinds of join give the same count.
    EXPECT_EQ(Get(Execute({left, right}, {{left, right, kind}}), &IRecordset::GetRecordCount), kCount);
    // One scan for either side. Going back to the file for each row of the other side would
    // multiply the reads.
    EXPECT_EQ(reads, 2 * reads_of_one_scan);
  }
}

// Scanning one table for each row of the other would take minutes.
TEST_F(EngineQuery, NoJoinOfSqliteTablesWithoutIndexesIsQuadratic) {
  Sql(R"(CREATE TABLE A (V INTEGER);
         WITH RECURSIVE n(V) AS (SELECT 1 UNION ALL SELECT V + 1 FROM n LIMIT 50000) INSERT INTO A SELECT V FROM n;
         CREATE TABLE B AS SELECT * FROM A WHERE V > 1;
         CREATE TABLE C AS SELECT * FROM A WHERE V > 2;
         CREATE TABLE Texts AS SELECT CAST(V AS TEXT) AS V FROM B)");
  const RefPtr<IField> a = SqliteColumn(u"A");
  const RefPtr<IField> b = SqliteColumn(u"B");
  const RefPtr<IField> c = SqliteColumn(u"C");
  const RefPtr<IField> texts = SqliteColumn(u"Texts");
  const std::clock_t start = std::clock();

  // A holds 1 to 50000, B starts at 2 and C at 3. The inner link to C drops the rows for 1 and 2,
  // which leaves 49998. B is not asked for, but joins the other two.
  EXPECT_EQ(Rest(Execute({a, c}, {{a, b, DB_JOIN_FULL_OUTER}, {b, c}})).size(), 49998U);
  // Numbers have to meet their text forms here. 1 has no partner in Texts, and the outer join
  // keeps it, so 50000 rows remain.
  EXPECT_EQ(Rest(Execute({a, texts}, {{a, texts, DB_JOIN_LEFT_OUTER}})).size(), 50000U);
  // std::clock counts processor time, so waiting for a busy machine hardly affects the limit.
  // Comparing every pair would take about 2.5 billion steps.
  EXPECT_LT(std::clock() - start, 20 * CLOCKS_PER_SEC);
}

TEST_F(EngineQuery, GivesEachStoredFormItsDeclaredTypeOrRefusesIt) {
  // `stored` is an SQL literal, whose form decides how SQLite stores it, and `expected` is what
  // Current shows. Many cases sit at a limit: 2147483648 is one above the largest INT32, and 23:30
  // at an offset of -0100 is 00:30 UTC on the next day, which the last evening of 9999 does not
  // have. 1899-12-29 18:00 is -1.75 as an OLE date, where rounding down would give the day before.
  const struct {
    DbValueType type;
    const char* stored;
    const char* expected;
  } cases[] = {
      {DB_TYPE_INT32, "3.5", "4"},
      {DB_TYPE_INT32, "' 12 '", "12"},
      {DB_TYPE_INT32, "2147483648", "unfit"},
      {DB_TYPE_UINT8, "-1", "unfit"},
      {DB_TYPE_NUMBER, "' '", "null"},
      {DB_TYPE_CURRENCY, "'922337203685477.5807'", "922337203685477.5807"},
      {DB_TYPE_CURRENCY, "1e15", "unfit"},
      {DB_TYPE_BOOLEAN, "'No'", "false"},
      {DB_TYPE_BOOLEAN, "'maybe'", "unfit"},
      {DB_TYPE_STRING, "100000.0", "100000"},
      {DB_TYPE_STRING, "X'41FF'", "A\uFFFD"},
      {DB_TYPE_DATE, "'1899-12-29 18:00'", "1899-12-29"},
      {DB_TYPE_DATE, "'2023-02-29'", "unfit"},
      {DB_TYPE_DATE, "'2024-2-28'", "unfit"},
      {DB_TYPE_DATE, "45000", "unfit"},
      {DB_TYPE_TIME, "'2024-02-28T13:05:09.1234567Z'", "13:05:09"},
      {DB_TYPE_TIME, "'24:00:00'", "unfit"},
      {DB_TYPE_DATE_TIME, "'2024-02-28T23:30-0100'", "2024-02-29T00:30:00"},
      {DB_TYPE_DATE_TIME, "'9999-12-31T23:30-01'", "unfit"},
      {DB_TYPE_DATE_TIME, "'2024-02-28T'", "unfit"},
  };

  for (const auto& test : cases) {
    // The table is made anew for each case, so that V takes its form from this literal alone.
    Sql(std::string("DROP TABLE IF EXISTS T; CREATE TABLE T AS SELECT ") + test.stored + " AS V");
    EXPECT_EQ(Rest(Execute({SqliteColumn(u"T", test.type)})), Lines{test.expected}) << test.stored;
  }
}

}  // namespace
}  // namespace dictdriver::engine
