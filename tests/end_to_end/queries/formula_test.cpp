/*
 * Puts formulas into the dictionary and checks what queries make of them: their values row by row,
 * their declared types, their errors and their effect on conditions. Formulas here read fields,
 * joined tables and other formulas, and one keeps a running total in a global variable. Errors of
 * evaluation surface when a column is read, not when the rowset is opened, so the tests open first
 * and then read each column by itself.
 */
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

TEST_P(Queries, FormulaColumnsAreComputedRowByRowAlsoFromTheCachedDictionary) {
  // The length comes back as 5000 in the Letters column, while the note "é" counts as 1 although
  // it takes two bytes in UTF-8.
  const std::string essay(5000, 'e');
  Add({u"Orders",
       {{u"Id", DB_TYPE_INT32},
        {u"Buyer", DB_TYPE_INT32},
        {u"Name", DB_TYPE_STRING, 6},
        {u"Count", DB_TYPE_INT32},
        {u"Notes", DB_TYPE_LONG_STRING}},
       {{"1", "2", "Bolts", "12", essay}, {"2", "1", "Nuts", kNull, kNull}, {"3", "1", "Pins", "3", "é"}}});
  Add({u"Buyers",
       {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 11}},
       {{"1", "Ångström"}, {"2", "Ten letter"}}});
  dictionary_.AddLink({u"Orders", {u"Buyer"}, u"Buyers", {u"Id"}})
      .AddFormula({u"F1", u"{Buyers.Name} + '/' + {Orders.Name}", u"Label"})
      .AddFormula({u"F2", u"{Orders.Count} * 1.5", u"Weight"})
      .AddFormula({u"F3", u"Length({Orders.Notes})", u"Letters"})
      .AddFormula({u"F4", u"Global NumberVar sum; sum := sum + {Orders.Id}", u"Running"})
      .AddView({u"Sales",
                {{u"Sale", u"Orders", {{u"Number", u"Id"}}},
                 {u"Figures",
                  u"",
                  {{u"Label", u"@F1"}, {u"Weight", u"@F2"}, {u"Letters", u"@F3"}, {u"Running", u"@F4"}}}}})
      .AddView({u"Second", {{u"Unseen", u"Buyers"}}});
  // Both sessions must pass the same checks. The exact list of fields also shows that nothing of
  // the view "Second" appears in the catalogue. Weight is 12 * 1.5 = 18 and 3 * 1.5 = 4.5, and a
  // null Count or Notes makes the formula null.
  const auto check = [](const HostSession& session) {
    EXPECT_THAT(session.Catalogue(),
                testing::ElementsAre("Sale.Number 4 4", testing::StartsWith("Figures.Label 11 "),
                                     "Figures.Weight 6 8", "Figures.Letters 6 8", "Figures.Running 6 8"));
    EXPECT_EQ(Rows(session, {{"Sale.Number", "Figures.Label", "Figures.Weight", "Figures.Letters"}}),
              (Lines{"1|Ten letter/Bolts|18|5000", "2|Ångström/Nuts|null|null", "3|Ångström/Pins|4.5|1"}));
    EXPECT_EQ(Rows(session, {{"Figures.Running"}}), (Lines{"1", "3", "6"}));
    // The global variable outlives the query: it stands at 6 and goes on to 7, 9 and 12. The
    // expected lines are in text order, which puts "12" first. A new session starts from nothing
    // again.
    EXPECT_EQ(Rows(session, {{"Figures.Running"}}), (Lines{"12", "7", "9"}));
  };

  HostProperties properties = GetParam().credentials();
  properties.push_back(DictionaryAt(WriteDictionary()));
  // Declared outside the block, since it has to outlive the session that produced it.
  std::vector<uint8_t> logon_data;
  {
    HostSession from_file;
    Require(from_file.LogOn(properties));
    logon_data = from_file.logon_data();
    check(from_file);
  }

  // With the file gone, the second logon can only succeed from the logon data of the first,
  // although its properties still name the path.
  remove(PathOf("test.dc5"));
  properties.push_back({DB_PROPERTY_USE_CACHED_DICTIONARY, HostValue::Boolean(true)});
  Require(session_.LogOn(properties, logon_data));
  check(session_);
}

// The read that fails names the formula and its error.
TEST_P(Queries, AFormulaReadsThroughOthersAndFailsOnlyInItsOwnRowWithItsError) {
  Add(People());
  // For Id 1, Gap is 0, so Share divides by zero and Half fails with it. For Id 2, Gap is 1, Share
  // is 10 and Half is 5. Wealth is too large for a currency in both rows.
  dictionary_.AddFormula({u"Gap", u"{People.Id} - 1"})
      .AddFormula({u"Share", u"10 / {Steps.Gap}"})
      .AddToDefaultView({u"Steps", u"People", {{u"Gap", u"@Gap"}, {u"Share", u"@Share"}}})
      .AddFormula({u"Half", u"{Steps.Share} / 2"})
      .AddFormula({u"Wealth", u"CCur({People.Id} * 10 ^ 300)"});
  LogOn();
  HostRowset rowset = session_.Open({{"Computed.Share", "Computed.Half", "Computed.Wealth"}});
  ASSERT_EQ(rowset.outcome(), DB_OK);

  Variant value;
  ASSERT_EQ(rowset.Move(DB_MOVE_FIRST), DB_OK);
  EXPECT_EQ(rowset.Read(0, value), DB_FAILED);
  // Calls the driver directly to get the causes and messages along with the status, which Read
  // alone does not give.
  const auto read = [&](size_t column) {
    return Call(Driver().DbReadVariantColumnValue, rowset.get(), rowset.bindings()[column], DB_TYPE_NONE, 0,
                &value);
  };
  const Outcome share = read(0);
  EXPECT_EQ(share, DB_FAILED);
  EXPECT_EQ(share.causes, std::vector{DB_FAILED});
  EXPECT_EQ(share.messages, "The formula \"Share\" fails in this row: error 29314, Division by zero.\n");
  // The division stands in Share, but the message names Half, the formula whose column was read.
  EXPECT_EQ(read(1).messages, "The formula \"Half\" fails in this row: error 29314, Division by zero.\n");
  EXPECT_EQ(read(2).messages,
            "In this row the formula \"Wealth\" gives an amount that a currency cannot hold.\n");

  ASSERT_EQ(rowset.Move(DB_MOVE_NEXT), DB_OK);
  EXPECT_EQ(read(2).messages,
            "In this row the formula \"Wealth\" gives an amount that a currency cannot hold.\n");
  EXPECT_EQ(rowset.Value(0).dblVal, 10);
  EXPECT_EQ(rowset.Value(1).dblVal, 5);
  // A successful read must leave the caller's error pointer as it was.
  DbErrorInfo* untouched = nullptr;
  EXPECT_EQ(Driver().DbReadVariantColumnValue(rowset.get(), rowset.bindings()[0], DB_TYPE_NONE, 0, &value,
                                              &untouched),
            DB_OK);
  EXPECT_EQ(untouched, nullptr);
}

TEST_P(Queries, AConditionOnAFormulaIsDroppedWhole) {
  Add(People());
  dictionary_.AddFormula({u"Twice", u"{People.Id} * 2"});
  LogOn();
  // The whole conjunction goes, not just its formula leaf. Had People.Id = 1 been kept, only "2"
  // would come back, yet both rows do.
  const HostCondition both =
      HostCondition::All({HostCondition::Leaf("People.Id", DB_COMPARE_EQUAL, HostValue::Integer(1)),
                          HostCondition::Leaf("Computed.Twice", DB_COMPARE_EQUAL, HostValue::Integer(2))});

  EXPECT_EQ(Rows({{"Computed.Twice"}, both}), (Lines{"2", "4"}));
}

}  // namespace
}  // namespace dictdriver::kit
