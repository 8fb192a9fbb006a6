/*
 * Checks how formulas treat ranges, subscripts and arrays, mostly by running formula texts against
 * a host and comparing the described results. One test calls the comparison functions directly and
 * holds a quick search against the general one. The cases centre on the edges: excluded, reversed
 * and open bounds, subscripts outside the value, and array sizes at their limit. Fields and
 * variables supply the same operands by different routes, which must agree.
 */
#include "formula/runtime/comparison.h"
#include "tests/kit/formula_cases.h"

namespace dictdriver::kit {
namespace {

// An underscore excludes the bound on its side and stays with that bound when reversed bounds are
// put in order: 10 _to 5 excludes 10 and still holds 5, while 10 to_ 5 excludes 5. A value is
// below a range that starts at it but excludes it, and nothing is below a range without a lower
// bound.
TEST(RangesTest, OpenExcludedAndReversedBounds) {
  FormulaHost host;
  host.AddField("five", NumberValue(5));
  ExpectResults(host, {
                          {"{five} in 5 to 10", "true"},
                          {"{five} in 5 _to 10", "false"},
                          {"{five} in 1 to_ {five}", "false"},
                          {"{five} in 10 _to 5", "true"},
                          {"{five} in 10 to_ 5", "false"},
                          {"{five} in upTo 5", "true"},
                          {"{five} in upFrom_ {five}", "false"},
                          {"{five} < (5 _to 10)", "true"},
                          {"{five} < (upTo 10)", "false"},
                          {"{five} > (1 to 5)", "false"},
                          {"{five} > (1 to_ 5)", "true"},
                          {"{five} in [1 to 2, 9, upFrom 5]", "true"},
                          {"${five} in [1 to 2, 9]", "false"},
                          {"${five} in [1, {five}]", "true"},
                      });
}

// A number is sought in an array of ranges of numbers by a quicker path than any other value; it must find
// what the general comparison finds, whatever the order and the inclusion of the bounds.
TEST(RangesTest, NumberInRangesIsFoundAsTheGeneralComparisonFindsIt) {
  using Flags = FLRangeFlags;
  const uint8_t kFlags[] = {Flags::kBothIncluded,
                            Flags::kLowerIncluded,
                            Flags::kUpperIncluded,
                            0,
                            Flags::kNoLower | Flags::kUpperIncluded,
                            Flags::kNoLower,
                            Flags::kNoUpper | Flags::kLowerIncluded,
                            Flags::kNoUpper};
  // The bounds are in order, reversed, equal and nearly equal. The last pair differs by about
  // 1e-14 and 1.000000000000001 lies between the two, so both searches must treat almost equal
  // numbers alike.
  const std::pair<double, double> kBounds[] = {{1, 5}, {5, 1}, {2.5, 2.5}, {1, 1.00000000000001}};
  for (const double plain : {0.0, 1.0, 1.000000000000001, 2.5, 3.0, 5.0, 6.0}) {
    const FLValue value = NumberValue(plain);
    for (const uint8_t flags : kFlags) {
      for (const auto& [lower, upper] : kBounds) {
        const FLValue range = FLValue::Range(NumberValue(lower), NumberValue(upper), {flags});
        // The range stands alone and then behind 7 to 8, which holds none of the tried numbers, so
        // the search must go on after a miss.
        for (const FLValue& array :
             {ArrayValue({range}), ArrayValue({FLValue::Range(NumberValue(7), NumberValue(8)), range})}) {
          EXPECT_EQ(CompareValueInRanges(value, array, true),
                    CompareValueWithArray(value, FLCompareOp::kIn, array, true))
              << plain << " in " << Describe(array) << " " << int{flags};
        }
      }
    }
  }
}

// A date variable that was never assigned is null and leaves its side of the range open, and an
// unassigned range of times holds any time. Numbers differ: an unassigned range of numbers does
// not hold 1.
TEST(RangesTest, NullDateOpensItsSide) {
  ExpectResults({
      {"dateVar none; Date(1, 1, 1) in none to Date(2000, 1, 1)", "true"},
      {"dateVar none; HasUpperBound(Date(2000, 1, 1) to none)", "false"},
      {"timeVar range anytime; Time(1, 2, 3) in anytime", "true"},
      {"numberVar range zero; 1 in zero", "false"},
  });
}

// A bound that is a date without a time stands for the whole day. As an included upper bound it
// reaches 23:59:59; excluded, it shuts out its day from 00:00:00, and an excluded lower bound
// shuts out its day up to the last second. Equality and order follow the same rule, so 08:00 on a
// day equals that day and is not after it.
TEST(RangesTest, DateRangeCoversItsDaysWhole) {
  FormulaHost host;
  host.AddField("first", DateValue(2020, 1, 1));
  host.AddField("last", DateValue(2020, 1, 9));
  ExpectResults(host, {
                          {"#1/9/2020 23:59:59# in {first} to {last}", "true"},
                          {"#1/9/2020 00:00:00# in {first} to_ {last}", "false"},
                          {"#1/1/2020 23:59:59# in {first} _to {last}", "false"},
                          {"#1/1/2020 08:00:00# in {last} to {first}", "true"},
                          {"#1/9/2020 08:00:00# in [{last} to {first}]", "true"},
                          {"#1/9/2020 08:00:00# in upTo {last}", "true"},
                          {"#1/9/2020 08:00:00# = {last}", "true"},
                          {"#1/9/2020 08:00:00# > {last}", "false"},
                      });
}

TEST(SubscriptsTest, OfStrings) {
  // Positions count from 1, or from the end when negative, and 1.5 rounds to 2. One past the end
  // gives an empty text, but 0 and anything before the start fail. 4294967297 is 2^32 + 1 and
  // would become 1 if cut to 32 bits. The product of powers overflows to infinity, and 0 times
  // that is not a number, which must fail too. Slices are cut at the end of the text: 5 to 99
  // gives "ef".
  const Case cases[] = {
      {"[2]", R"("b")"},          {"[-1]", R"("f")"},
      {"[1.5]", R"("b")"},        {"[7]", R"("")"},
      {"[0]", "error 29320"},     {"[-7]", "error 29320"},
      {"[65535]", "error 29320"}, {"[4294967297]", "error 29320"},
      {"[4 to 2]", R"("bcd")"},   {"[4 _to 2]", R"("bc")"},
      {"[2 _to 4]", R"("cd")"},   {"[3 to_ 3]", R"("")"},
      {"[upTo 2]", R"("ab")"},    {"[upFrom -2]", R"("ef")"},
      {"[upFrom 9]", R"("")"},    {"[0 * (10 ^ 200 * 10 ^ 200)]", "error 29320"},
      {"[5 to 99]", R"("ef")"},
  };
  FormulaHost host;
  host.AddField("s", TextValue("abcdef"));
  for (const std::string operand : {"{s}", "stringVar s := {s}; s"}) {
    for (const Case& test : cases) {
      EXPECT_EQ(host.Run(operand + test.formula), test.result) << operand << test.formula;
    }
  }
}

TEST(SubscriptsTest, OfArrays) {
  // Arrays are stricter than strings: a subscript past the end fails, and so does a slice that
  // reaches past it. 2.5 rounds to 3. The slice 3 to 2 is put in order and starts with "b"; 2 _to_
  // 2 is empty, so it has no first element.
  const Case cases[] = {
      {"[-3]", R"("a")"},
      {"[2.5]", R"("c")"},
      {"[-4]", "error 29321"},
      {"[4]", "error 29321"},
      {"[0]", "error 29321"},
      {"[3 to 2][1]", R"("b")"},
      {"[upFrom_ 1][-2]", R"("b")"},
      {"[2 _to_ 2][1]", "error 29321"},
      {"[2 to 4][1]", "error 29321"},
  };
  FormulaHost host;
  host.AddField("c", TextValue("c"));
  // The same subscripts go to an array expression, a Global variable and a Local one.
  for (const std::string operand : {R"(["a", "b", {c}])", R"(stringVar array v := ["a", "b", {c}]; v)",
                                    R"(local stringVar array v := ["a", "b", {c}]; v)"}) {
    for (const Case& test : cases) {
      EXPECT_EQ(host.Run(operand + test.formula), test.result) << operand << test.formula;
    }
  }
}

// An element or a slice taken out of an array must still know that a side is open: 9 is in upFrom
// 5 but not in upTo 2. Elements made by redim are unassigned ranges, so one of dates holds any
// date.
TEST(ArraysTest, ElementOfRangeArrayKeepsItsOpenSides) {
  ExpectResults({
      {"numberVar range array a := [upFrom 5, upTo 2]; 9 in a[1] and not (9 in a[2])", "true"},
      {"numberVar range array a := [1 to 2, upFrom 5]; 9 in a[2 to 2]", "true"},
      {"dateVar range array a; redim a[2]; Date(2020, 1, 1) in a[2]", "true"},
      {"numberVar range array a; redim a[2]; a[2] := upFrom 7; Minimum(a[2])", "7"},
  });
}

// An assignment yields the value in the element's type, here $5. Assigning one array to another
// copies it, so changing b leaves a alone. Sizes run from 1 to 1000, and joining keeps the same
// upper limit: 1000 elements and 1 more fail. In the join of [1, 2], [3] and [1, 2], the fourth
// element is 1.
TEST(ArraysTest, ReDimAssignmentAndJoining) {
  ExpectResults({
      {"numberVar array a := [1, 2, 3]; a[-1] := 10; Sum(a)", "13"},
      {"currencyVar array a := [1, 2]; a[1] := 5", "$5"},
      {"numberVar array a := [1, 2, 3]; a[3.5] := 10", "error 29321"},
      {"numberVar array a; a[1] := 1", "error 29321"},
      {"numberVar array a := [1, 2]; numberVar array b := a; b[1] := 9; a[1]", "1"},
      {"numberVar array a := [1, 2, 3]; redim a[2]; Sum(a)", "0"},
      {"numberVar array a := [1, 2, 3]; redim preserve a[2]; Sum(a)", "3"},
      {"dateVar array a := [Date(2020, 1, 1)]; redim preserve a[3]; a[3]", "no date"},
      {"numberVar array a; redim a[1000]; Count(a)", "1000"},
      {"numberVar array a; redim a[1001]; 0", "error 29353"},
      {"numberVar array a; redim preserve a[0]; 0", "error 29353"},
      {"numberVar array a := [1, 2]; (a + [3] + a)[4]", "1"},
      {"numberVar array a; redim a[1000]; Count(a + [1])", "error 29353"},
  });
}

}  // namespace
}  // namespace dictdriver::kit
