/*
 * Runs conditions against one small table and compares the ids of the rows that match. Each test
 * adds Items(), logs on and opens queries on T.Id whose condition is a single comparison or a tree
 * of them. The expected ids are written as one string, so "13" means rows 1 and 3. The tests cover
 * nulls, ranges, lists, patterns, conversion to the type of the field, and nesting.
 */
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

using V = HostValue;

// Row 4 is null in all but Id and Stem, so it shows up wherever a null is wrongly matched. Counts
// 9 and 10 sort differently as text and as numbers, and the names hold a percent sign, a quote and
// a letter outside ASCII.
DataTable Items() {
  return {u"T",
          {{u"Id", DB_TYPE_INT32},
           {u"Count", DB_TYPE_INT32},
           {u"Price", DB_TYPE_CURRENCY},
           {u"Name", DB_TYPE_LONG_STRING},
           {u"Sold", DB_TYPE_BOOLEAN},
           {u"Day", DB_TYPE_DATE},
           {u"Hour", DB_TYPE_TIME},
           {u"Stamp", DB_TYPE_DATE_TIME},
           {u"Stem", DB_TYPE_STRING, 5}},
          {{"1", "1", "0.1", "50% off", "true", "1899-12-29", "08:00:00", "1899-12-29T06:00:00", "50%"},
           {"2", "9", "9", "50 Öre", "false", "2024-02-28", "13:05:00", "1899-12-29T18:00:00", "5_"},
           {"3", "10", "19.75", "it's!", "true", "2024-03-01", "23:59:59", "2024-02-28T13:05:00", "it's!"},
           {"4", kNull, kNull, kNull, kNull, kNull, kNull, kNull, "x"}}};
}

struct Case {
  const char* field;
  DbComparison comparison;
  HostValue value;
  const char* ids;
};

// Joins without a separator, which is unambiguous only while ids have one digit.
std::string Joined(const Lines& ids) {
  std::string joined;
  for (const std::string& id : ids) joined += id;
  return joined;
}

void ExpectMatches(const HostSession& session, std::initializer_list<Case> cases) {
  for (const Case& test : cases) {
    // The loop variable is a reference into the list, so its address gives the index of the case.
    SCOPED_TRACE("case " + std::to_string(&test - cases.begin()) + ", of " + test.field);
    HostRowset rowset =
        session.Open({{"T.Id"}, HostCondition::Leaf(test.field, test.comparison, test.value)});
    ASSERT_EQ(rowset.outcome(), DB_OK);
    Lines ids = rowset.Rows();
    // The query asks for no order, so the rows are sorted before they are compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(Joined(ids), test.ids);
  }
}

// A null field matches neither a comparison nor its opposite: Count not equal to 9 gives rows 1
// and 3, without 4. A null value matches nothing either, but a null within a list is passed over:
// not equal to 1, null or 10 still finds row 2. A negated comparison with a list must hold for
// each element.
TEST_P(Queries, ComparisonsHoldForTheirRowsAndNeverForANull) {
  Add(Items());
  LogOn();
  // Each end of a range is followed by whether it is included: 1 included to 10 excluded finds
  // counts 1 and 9. A null end is open, yet a range open at both ends still leaves out the null in
  // row 4.
  const V one = V::Integer(1);
  const V nine = V::Integer(9);
  const V ten = V::Integer(10);

  // Wildcards count only in LIKE, where "5%_re" finds "50 Öre". STARTS_WITH takes them literally,
  // even from a field: the stem "5_" does not begin "50 Öre", while "50%" begins "50% off". Case
  // matters, so "IT" finds nothing.
  ExpectMatches(session_,
                {
                    {"T.Count", DB_COMPARE_EQUAL, nine, "2"},
                    {"T.Count", DB_COMPARE_NOT_EQUAL, nine, "13"},
                    {"T.Count", DB_COMPARE_LESS, nine, "1"},
                    {"T.Count", DB_COMPARE_LESS_OR_EQUAL, nine, "12"},
                    {"T.Count", DB_COMPARE_GREATER, nine, "3"},
                    {"T.Count", DB_COMPARE_GREATER_OR_EQUAL, nine, "23"},
                    {"T.Count", DB_COMPARE_IN_RANGE, V::Range(one, true, ten, false), "12"},
                    {"T.Count", DB_COMPARE_IN_RANGE, V::Range(one, false, ten, true), "23"},
                    {"T.Count", DB_COMPARE_IN_RANGE, V::Range({}, false, nine, true), "12"},
                    {"T.Count", DB_COMPARE_IN_RANGE, V::Range({}, false, {}, false), "123"},
                    {"T.Count", DB_COMPARE_NOT_IN_RANGE, V::Range(one, false, ten, false), "13"},
                    {"T.Name", DB_COMPARE_STARTS_WITH, V::Text("50%"), "1"},
                    {"T.Name", DB_COMPARE_STARTS_WITH, V::Text("it's!"), "3"},
                    {"T.Name", DB_COMPARE_STARTS_WITH, V::Text("IT"), ""},
                    {"T.Name", DB_COMPARE_NOT_STARTS_WITH, V::Text("50"), "3"},
                    {"T.Name", DB_COMPARE_LIKE, V::Text("5%_re"), "2"},
                    {"T.Name", DB_COMPARE_NOT_LIKE, V::Text("%Ö%"), "13"},

                    {"T.Count", DB_COMPARE_EQUAL, V::List({one, ten}), "13"},
                    {"T.Count", DB_COMPARE_NOT_EQUAL, V::List({one, {}, ten}), "2"},
                    {"T.Count", DB_COMPARE_EQUAL, V::List({}), ""},
                    {"T.Count", DB_COMPARE_IN_RANGE, V::List({one, V::Range(nine, false, {}, false)}), "13"},
                    {"T.Name", DB_COMPARE_NOT_STARTS_WITH, V::List({V::Text("it"), V::Text("50 ")}), "1"},
                    {"T.Count", DB_COMPARE_EQUAL, {}, ""},
                    {"T.Count", DB_COMPARE_NOT_EQUAL, {}, ""},

                    {"T.Count", DB_COMPARE_LESS, V::Field("T.Price"), "3"},
                    {"T.Count", DB_COMPARE_NOT_EQUAL, V::Field("T.Id"), "23"},
                    {"T.Name", DB_COMPARE_STARTS_WITH, V::Field("T.Stem"), "13"},
                    {"T.Name", DB_COMPARE_NOT_LIKE, V::Field("T.Stem"), "2"},
                });
}

// The value is fitted to the field without losing what it says: 8.5 is not rounded to 9, or row 2
// would be missed, and 9.25 equals no count. The text "9" compares as a number, so 10 is greater.
TEST_P(Queries, ValuesCompareInTheTypeOfTheirField) {
  Add(Items());
  LogOn();

  // A currency is given in ten-thousandths, 197500 for 19.75. A day compared with a date and time
  // counts as its midnight, so 2024-02-28 comes before noon of that day and only row 3 is left.
  ExpectMatches(
      session_,
      {
          {"T.Count", DB_COMPARE_GREATER, V::Number(8.5), "23"},
          {"T.Count", DB_COMPARE_EQUAL, V::Number(9.25), ""},
          {"T.Count", DB_COMPARE_LESS, V::Number(1e300), "123"},
          {"T.Count", DB_COMPARE_GREATER, V::Text("9"), "3"},
          {"T.Price", DB_COMPARE_EQUAL, V::Currency(197500), "3"},
          {"T.Price", DB_COMPARE_EQUAL, V::Number(0.1), "1"},
          {"T.Name", DB_COMPARE_EQUAL, V::Text("50 Öre"), "2"},
          {"T.Name", DB_COMPARE_EQUAL, V::Text("' OR ''='"), ""},
          {"T.Name", DB_COMPARE_GREATER, V::Text(""), "123"},
          {"T.Sold", DB_COMPARE_EQUAL, V::Boolean(true), "13"},
          {"T.Sold", DB_COMPARE_NOT_EQUAL, V::Text("true"), "2"},
          {"T.Day", DB_COMPARE_GREATER_OR_EQUAL, V::Moment(DB_TYPE_DATE, {{2024, 2, 28}}), "23"},
          {"T.Day", DB_COMPARE_GREATER_OR_EQUAL, V::Moment(DB_TYPE_DATE_TIME, {{2024, 2, 28}, 12}), "3"},
          {"T.Day", DB_COMPARE_EQUAL, V::Text("2024-03-01"), "3"},
          {"T.Hour", DB_COMPARE_LESS_OR_EQUAL, V::Moment(DB_TYPE_TIME, {{}, 13, 5}), "12"},
          {"T.Stamp", DB_COMPARE_EQUAL, V::Moment(DB_TYPE_DATE_TIME, {{2024, 2, 28}, 13, 5}), "3"},
          {"T.Stamp", DB_COMPARE_LESS, V::Moment(DB_TYPE_DATE_TIME, {{1899, 12, 29}, 12}), "1"},
      });
}

TEST_P(Queries, ConditionsCombine) {
  Add(Items());
  LogOn();
  const auto id = [](int n) { return HostCondition::Leaf("T.Id", DB_COMPARE_EQUAL, V::Integer(n)); };
  const auto ids = [&](const HostCondition& condition) { return Joined(Rows({{"T.Id"}, condition})); };
  const HostCondition sold = HostCondition::Leaf("T.Sold", DB_COMPARE_EQUAL, V::Boolean(true));

  EXPECT_EQ(ids(HostCondition::All({HostCondition::Any({id(1), id(2)}), sold})), "1");
  EXPECT_EQ(ids(HostCondition::Any({HostCondition::All({id(1), id(2)}), id(4)})), "4");
  // An empty All holds for every row, row 4 with its nulls included, and an empty Any for none.
  EXPECT_EQ(ids(HostCondition::All({})), "1234");
  EXPECT_EQ(ids(HostCondition::Any({})), "");

  HostCondition wide = HostCondition::Any({});
  // Makes 1497 alternatives, of which only ids 3 and 4 exist.
  for (int n = 3; n < 1500; ++n) wide.children.push_back(id(n));
  EXPECT_EQ(ids(wide), "34");
  HostCondition deep = id(2);
  // Wraps the condition 150 levels deep. Each level adds an id that no row has, so only the
  // innermost, 2, can match.
  for (int n = 10; n < 160; ++n) deep = HostCondition::Any({id(n), deep});
  EXPECT_EQ(ids(deep), "2");
}

TEST_P(Queries, AValueThatDoesNotSuitItsFieldFailsTheQueryInsteadOfBeingDropped) {
  Add(Items());
  LogOn();

  // "nine" cannot become an integer. Had the condition been dropped, the query would succeed and
  // return all four rows.
  const HostRowset rowset =
      session_.Open({{"T.Id"}, HostCondition::Leaf("T.Count", DB_COMPARE_EQUAL, V::Text("nine"))});

  EXPECT_EQ(rowset.outcome(), DB_CONVERSION_NOT_SUPPORTED);
  EXPECT_THAT(rowset.outcome().messages, testing::HasSubstr("T.Count"));
}

}  // namespace
}  // namespace dictdriver::kit
