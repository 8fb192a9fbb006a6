/*
 * Stores values in each kind of source, reads them back through a rowset and compares both the
 * variant type and the text. It covers the limits of the types, nulls, columns declared with
 * another type than the stored one, names full of SQL characters, and a declared column that does
 * not exist. Where the declaration must differ from the stored table, the table is stored first
 * and its plan is changed before it enters the dictionary.
 */
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  while (times-- > 0) repeated += text;
  return repeated;
}

TEST_P(Queries, EveryTypeArrivesIntactAndSoDoItsNulls) {
  // One column of the table: the declared type, the variant type the host must receive, and the
  // values of the first and third rows. The row between them is null throughout.
  struct Case {
    DbValueType type;
    VARTYPE form;
    std::string first;
    std::string second;
  };
  // The integers stand at both ends of their ranges, and the 64-bit ones arrive as VT_DECIMAL. In
  // a VT_DATE, 1899-12-29T06:00:00 is -1.25: before day zero, 1899-12-30, the whole part is
  // negative but the fraction still counts forwards. The first blob needs its explicit length of 3
  // because it starts with a zero byte.
  const Case cases[] = {
      {DB_TYPE_INT8, VT_I1, "-128", "127"},
      {DB_TYPE_UINT8, VT_UI1, "0", "255"},
      {DB_TYPE_INT16, VT_I2, "-32768", "32767"},
      {DB_TYPE_UINT16, VT_UI2, "0", "65535"},
      {DB_TYPE_INT32, VT_I4, "-2147483648", "2147483647"},
      {DB_TYPE_UINT32, VT_UI4, "0", "4294967295"},
      {DB_TYPE_NUMBER, VT_R8, "4", "-0.123456789012345"},
      {DB_TYPE_CURRENCY, VT_CY, "19", "-12345678901.2345"},
      {DB_TYPE_BOOLEAN, VT_BOOL, "true", "false"},
      {DB_TYPE_DATE, VT_DATE, "1815-12-10", "2024-02-29"},
      {DB_TYPE_TIME, VT_DATE, "00:00:00", "23:59:59"},
      {DB_TYPE_DATE_TIME, VT_DATE, "1899-12-29T06:00:00", "9999-12-31T13:05:00"},
      {DB_TYPE_STRING, VT_BSTR, "007", " Ångström's \"€\""},
      {DB_TYPE_TRANSIENT_STRING, VT_BSTR, "a", "b"},
      {DB_TYPE_LONG_STRING, VT_BSTR, "two\r\nlines", Repeated("Größe ", 20000)},
      {DB_TYPE_BLOB, VT_ARRAY | VT_UI1, std::string("\0\x1A\xFF", 3), Repeated("\x80\x01", 30000)},
      {DB_TYPE_DECIMAL, VT_DECIMAL, "0.5", "1234567890.123456789"},
      {DB_TYPE_INT64, VT_DECIMAL, "-9223372036854775808", "9223372036854775807"},
      {DB_TYPE_UINT64, VT_DECIMAL, "0", "18446744073709551615"},
  };
  DataTable table{u"T", {}, {{}, {}, {}}};
  HostQuery query;
  for (const Case& test : cases) {
    // The type's number makes each column name unique.
    table.columns.push_back({u"Type" + IntegerText(test.type), test.type});
    query.fields.push_back("T." + ToUtf8(table.columns.back().name));
    table.rows[0].emplace_back(test.first);
    table.rows[1].emplace_back(kNull);
    table.rows[2].emplace_back(test.second);
  }
  Add(table);
  LogOn();

  HostRowset rowset = session_.Open(query);
  ASSERT_EQ(rowset.outcome(), DB_OK);
  for (const std::vector<Datum>& row : table.rows) {
    ASSERT_EQ(rowset.Move(DB_MOVE_NEXT), DB_OK);
    for (size_t column = 0; column < row.size(); ++column) {
      SCOPED_TRACE(query.fields[column]);
      // Some sources cannot tell a null short string from an empty one. Their null then arrives as
      // an empty VT_BSTR, not as VT_NULL.
      const bool reads_as_empty = cases[column].type == DB_TYPE_STRING && !GetParam().has_null_strings;
      const Datum expected = !row[column] && reads_as_empty ? "" : row[column];
      const Variant value = rowset.Value(column);
      EXPECT_EQ(value.vt, expected ? cases[column].form : VARTYPE{VT_NULL});
      EXPECT_EQ(Show(value), expected.value_or("null"));
    }
  }
}

TEST_P(Queries, ValuesHaveTheDeclaredTypeWhateverTheSourceStores) {
  TablePlan plan = GetParam().store(folder_.path(), {u"T",
                                                     {{u"Digits", DB_TYPE_STRING, 8},
                                                      {u"Code", DB_TYPE_INT32},
                                                      {u"Real", DB_TYPE_NUMBER},
                                                      {u"Stamp", DB_TYPE_DATE_TIME}},
                                                     {{"12.5", "42", "2.5", "2024-02-28T13:05:00"},
                                                      {"twelve", "7", "1000", "2024-02-29T00:00:01"}}});
  // The data is already stored with the old types, so the plan now contradicts it in all four
  // columns and the values have to be converted on reading.
  plan.columns = {{u"Digits", DB_TYPE_NUMBER},
                  {u"Code", DB_TYPE_STRING},
                  {u"Real", DB_TYPE_INT8},
                  {u"Stamp", DB_TYPE_DATE}};
  dictionary_.AddTable(plan);
  LogOn();
  HostRowset rowset = session_.Open({{"T.Digits", "T.Code", "T.Real", "T.Stamp"}});

  ASSERT_EQ(rowset.Move(DB_MOVE_FIRST), DB_OK);
  EXPECT_EQ(rowset.Row(), "12.5|42|2|2024-02-28");
  EXPECT_EQ(rowset.Value(0).vt, VT_R8);
  EXPECT_EQ(rowset.Value(1).vt, VT_BSTR);
  // Asking for a string gives a time part as well. It is midnight, not 13:05, because the declared
  // type DB_TYPE_DATE has cut the stored time off.
  EXPECT_EQ(Show(rowset.Value(3, DB_TYPE_STRING)), "2024/02/28 00:00:00.00");

  ASSERT_EQ(rowset.Move(DB_MOVE_NEXT), DB_OK);
  Variant value;
  // "twelve" is no number, and 1000 exceeds the 127 that DB_TYPE_INT8 can hold. Each failure
  // concerns its own column only, so Code can still be read from the same row.
  EXPECT_EQ(rowset.Read(0, value), DB_FAILED);
  EXPECT_EQ(rowset.Read(2, value), DB_FAILED);
  EXPECT_EQ(Show(rowset.Value(1)), "7");
}

TEST_P(Queries, NamesNeverBecomeSql) {
  // Quotes, a semicolon, a comment mark, brackets, a parameter mark and a keyword all have to be
  // taken as plain parts of names, in the selected field as well as in the condition.
  Add({u"a\"; DROP 'x'--",
       {{u"b\" OR [?]", DB_TYPE_INT32}, {u"Select", DB_TYPE_INT32}},
       {{"1", "2"}, {"3", "4"}}});
  LogOn();
  const std::string table = "a\"; DROP 'x'--.";

  EXPECT_EQ(Rows({{table + "b\" OR [?]"},
                  HostCondition::Leaf(table + "Select", DB_COMPARE_EQUAL, HostValue::Integer(4))}),
            Lines{"3"});
}

TEST_P(Queries, AMissingColumnIsNamedAndFailsOnlyTheQueriesThatUseIt) {
  TablePlan plan = GetParam().store(folder_.path(), People());
  // Added after the table was stored, so only the dictionary knows this column. Logging on does
  // not notice; opening a query that uses it does.
  plan.columns.push_back({u"Height", DB_TYPE_NUMBER});
  dictionary_.AddTable(plan);
  LogOn();

  const HostRowset failed = session_.Open({{"People.Name", "People.Height"}});

  EXPECT_EQ(failed.outcome(), DB_FAILED);
  // The wording after "Query engine:" depends on the source, so only the column's name is required
  // there.
  EXPECT_THAT(failed.outcome().messages,
              testing::ContainsRegex("^Failed to fetch rowset.*\nQuery engine: .*Height"));
  EXPECT_EQ(Rows({{"People.Name"}}), (Lines{"Ada", "Bo"}));
}

}  // namespace
}  // namespace dictdriver::kit
