/*
 * Opens queries over small, empty and large tables and moves their cursors in each direction,
 * comparing the status of the moves and the rows they land on. The tests are parameterized over
 * the kind of data source, and each one adds its tables first, then logs on, then opens a rowset
 * on the shared session. Later tests also read through a binding made directly with the driver and
 * list the columns that a rowset fetches.
 */
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

std::string NumberRow(int n) { return std::to_string(n) + "|row " + std::to_string(n); }

TEST_P(Queries, TheCursorMovesInAllDirections) {
  Add(Numbers(3));
  LogOn();
  HostRowset rowset = session_.Open({{"Numbers.Id", "Numbers.Text"}});
  // A failed move parks the cursor just beyond the end, and repeating it goes no further. After
  // two failed moves before row 1, a single DB_MOVE_NEXT therefore lands on row 1 again, not on
  // row 2.
  const struct {
    DbRecordMove move;
    DbStatus status;
    int row;
  } steps[] = {
      {DB_MOVE_FIRST, DB_OK, 1},
      {DB_MOVE_NEXT, DB_OK, 2},
      {DB_MOVE_PREVIOUS, DB_OK, 1},
      {DB_MOVE_PREVIOUS, DB_NO_MORE_RECORDS, 1},
      {DB_MOVE_PREVIOUS, DB_NO_MORE_RECORDS, 1},
      {DB_MOVE_NEXT, DB_OK, 1},
      {DB_MOVE_LAST, DB_OK, 3},
      {DB_MOVE_NEXT, DB_NO_MORE_RECORDS, 3},
      {DB_MOVE_NEXT, DB_NO_MORE_RECORDS, 3},
      {DB_MOVE_PREVIOUS, DB_OK, 3},
      {DB_MOVE_PREVIOUS, DB_OK, 2},
      {DB_MOVE_FIRST, DB_OK, 1},
  };

  for (const auto& step : steps) {
    SCOPED_TRACE(&step - steps);
    EXPECT_EQ(rowset.Move(step.move), step.status);
    // The row is compared after failed moves too, as the last row read has to stay readable.
    EXPECT_EQ(rowset.Row(), NumberRow(step.row));
  }
}

TEST_P(Queries, AnEmptyResultHasNoRowInAnyDirection) {
  Add(Numbers(0));
  LogOn();
  HostRowset rowset = session_.Open({{"Numbers.Id"}});

  EXPECT_EQ(rowset.Count(), 0u);
  for (const DbRecordMove move : {DB_MOVE_FIRST, DB_MOVE_NEXT, DB_MOVE_PREVIOUS, DB_MOVE_LAST}) {
    EXPECT_EQ(rowset.Move(move), DB_NO_MORE_RECORDS);
  }
  Variant value;
  EXPECT_EQ(rowset.Read(0, value), DB_FAILED);
}

TEST_P(Queries, ALargeResultIsCountedInPlaceAndReadBackwards) {
  constexpr int kCount = 25000;
  Add(Numbers(kCount));
  LogOn();
  HostRowset rowset = session_.Open({{"Numbers.Id", "Numbers.Text"}});

  // Counting happens with the cursor on row 1, which must still be the current row afterwards.
  ASSERT_EQ(rowset.Move(DB_MOVE_FIRST), DB_OK);
  EXPECT_EQ(rowset.Count(), uint32_t{kCount});
  EXPECT_EQ(rowset.Row(), NumberRow(1));
  for (int n = kCount; n >= 1; --n) {
    ASSERT_EQ(rowset.Move(n == kCount ? DB_MOVE_LAST : DB_MOVE_PREVIOUS), DB_OK);
    ASSERT_EQ(rowset.Row(), NumberRow(n));
  }
}

TEST_P(Queries, RowsetsOfOneHandleKeepTheirOwnRowsAndColumns) {
  constexpr int kCount = 5000;
  Add(Numbers(kCount));
  Add(People());
  LogOn();
  HostRowset earlier = session_.Open({{"Numbers.Id", "Numbers.Text"}});
  ASSERT_EQ(earlier.Move(DB_MOVE_FIRST), DB_OK);

  EXPECT_EQ(Rows({{"People.Name", "People.Name(2)", "People.Id"}}), (Lines{"Ada|Ada|1", "Bo|Bo|2"}));

  // Position 2 has to resolve to Numbers.Text of the earlier rowset, although a later query has
  // opened another one on the same session.
  const DbColumnRef second{sizeof second, DB_COLUMN_BY_POSITION, 2};
  DbFieldBinding* binding = nullptr;
  ASSERT_EQ(Call(Driver().DbBindToField, earlier.get(), &second, &binding), DB_OK);
  EXPECT_EQ(earlier.Move(DB_MOVE_LAST), DB_OK);
  Variant value;
  EXPECT_EQ(Driver().DbReadVariantColumnValue(earlier.get(), binding, DB_TYPE_NONE, 0, &value, 0), DB_OK);
  EXPECT_EQ(Show(value), "row 5000");
  Driver().DbFreeFieldBinding(binding);
}

TEST_P(Queries, ARowsetDescribesTheColumnsThatItFetches) {
  Add(People());
  dictionary_.AddFormula({u"Twice", u"{People.Id} + {People.Id}"});
  LogOn();
  const HostRowset rowset = session_.Open({{"People.Name", "Computed.Twice"}});

  uint16_t count = 0;
  // The list holds what is fetched, not what is selected: Computed.Twice appears as Id, the field
  // its formula reads, and only once although the formula names it twice.
  DbFieldInfo** fields = nullptr;
  ASSERT_EQ(Call(Driver().DbFetchRowsetFields, rowset.get(), &count, &fields), DB_OK);
  Lines described;
  for (const DbFieldInfo* field : std::span(fields, count)) {
    described.push_back(ToUtf8(field->name) + " " + std::to_string(field->valueType) + " " +
                        std::to_string(field->valueSize));
  }
  Driver().DbFreeFieldList(count, fields);

  EXPECT_EQ(described, (Lines{"Name 11 20", "Id 4 4"}));
}

}  // namespace
}  // namespace dictdriver::kit
