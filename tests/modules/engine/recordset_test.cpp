/*
 * Checks how a recordset fetches, keeps and loses its rows. Most tests read the Endless view, so a
 * recordset that fetched the whole result first would not return. The value under the cursor tells
 * where a move has left it, and Explanation gives the text of a failure. Faulty file systems fail
 * chosen writes or reads to show what a failed move leaves behind.
 */
#include "platform/variant.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/modules/engine/engine_fixture.h"

namespace dictdriver::engine {
namespace {

using kit::FaultyFileSystem;
using kit::FileOperation;

class EngineRecordset : public EngineTest {
 protected:
  // 1, 2, 3 and on without end.
  RefPtr<IRecordset> Endless() {
    Sql("CREATE VIEW Endless AS WITH RECURSIVE n(V) AS (SELECT 1 UNION ALL SELECT V + 1 FROM n) SELECT V "
        "FROM n");
    return Execute({SqliteColumn(u"Endless")});
  }
};

TEST_F(EngineRecordset, FetchesOnDemandAndOutlivesItsQueryAndEngine) {
  const RefPtr<IRecordset> recordset = Endless();
  // Drops the fixture's engine before the first move, so the rows below must come from what the
  // recordset itself keeps alive.
  engine_ = nullptr;

  EXPECT_TRUE(Get(recordset, &IRecordset::GetBof));
  Check(recordset->MoveNext());
  Check(recordset->MoveNext());
  EXPECT_EQ(Current(recordset), "2");
}

TEST_F(EngineRecordset, AFieldOutlivesItsClosedRecordsetHarmlessly) {
  RefPtr<IRecordset> recordset = Endless();
  RefPtr<IRowField> field;
  Check(Get(recordset, &IRecordset::GetFields)->FindItem(u"Endless.V", field));
  Check(recordset->MoveFirst());

  Check(recordset->Close());
  EXPECT_TRUE(Failed(recordset->MoveNext()));
  recordset = nullptr;

  Variant value;
  EXPECT_TRUE(Failed(field->GetValue(&value)));
  EXPECT_EQ(Explanation(), "The recordset is closed.");
}

TEST_F(EngineRecordset, AFullDiskFailsTheMoveAndKeepsTheEarlierRows) {
  const RefPtr<IRecordset> recordset = Endless();
  const FaultyFileSystem full(FaultyFileSystem::FailAfter(FileOperation::kWrite, 3, FileError::kDiskFull));

  // The values start at 1, so the count of successful moves is also the value of the last row
  // reached. The bound ends the loop if no write ever fails.
  int rows = 0;
  while (rows < 1'000'000 && Succeeded(recordset->MoveNext())) ++rows;

  EXPECT_THAT(Explanation(), testing::HasSubstr("temporary file"));
  // A failed move must not look like the end of the rows.
  EXPECT_FALSE(Get(recordset, &IRecordset::GetEof));
  EXPECT_EQ(Current(recordset), std::to_string(rows));
  EXPECT_TRUE(Failed(recordset->MoveNext()));
  Check(recordset->MoveFirst());
  EXPECT_EQ(Current(recordset), "1");
}

TEST_F(EngineRecordset, AFailedReadOfSpilledRowsLeavesTheCursorInPlace) {
  const RefPtr<IRecordset> recordset = Endless();
  bool unreadable = true;
  // The flag is captured by reference, so clearing it below makes the same file system readable
  // again.
  const FaultyFileSystem flaky([&](FileOperation operation, TextView) {
    return unreadable && operation == FileOperation::kRead ? std::optional(FileError::kHardwareIo)
                                                           : std::nullopt;
  });
  for (int n = 0; n < 100'000; ++n) Check(recordset->MoveNext());

  EXPECT_TRUE(Failed(recordset->MoveFirst()));
  EXPECT_EQ(Current(recordset), "100000");

  unreadable = false;
  Check(recordset->MoveFirst());
  EXPECT_EQ(Current(recordset), "1");
}

TEST_F(EngineRecordset, ADbaseFileThatShrinksMidReadIsNotAShortTable) {
  const std::filesystem::path file = folder_.path() / "t.dbf";
  kit::WriteDbaseTable(file, {u"T", {{u"V", DB_TYPE_INT32}}, {20000, {"1"}}});
  const RefPtr<IRecordset> recordset = Execute({DbaseColumn(u"t.dbf")});

  // The header stays, with its count of 20000 rows, while about half of the rows are cut off.
  resize_file(file, file_size(file) / 2);

  EXPECT_TRUE(Failed(recordset->MoveLast()));
  EXPECT_THAT(Explanation(), testing::HasSubstr("t.dbf"));
}

}  // namespace
}  // namespace dictdriver::engine
