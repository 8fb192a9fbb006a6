/*
 * Pairs formulas with the text their result must print as, an error appearing as "error" and its
 * number. Together the tables fix how the formula operators treat numbers, currency, dates, times,
 * date-times and texts, above all at their limits. Most tests need nothing but the formula; the
 * date-time and text tests build a FormulaHost first and read its fields by name in braces.
 */
#include "tests/kit/formula_cases.h"

namespace dictdriver::kit {
namespace {

TEST(OperatorsTest, Arithmetic) {
  ExpectResults({
      {"-(1.5 + 2) * 4 - 1", "-15"},
      {"-$2 * 3 + $1 - $0.5", "$-5.5"},
      {"$7 / 2", "$3.5"},
      {"$7 / $2", "3.5"},
      {"7.5 \\ 2", "4"},
      {"$7 \\ 2", "$3"},
      {"-7 mod 3", "-1"},
      {"$7.6 mod 3", "$2"},
      {"50 % 200", "25"},
      {"(-2) ^ 7", "-128"},
      {"1 / 0", "error 29314"},
      {"5 \\ 0.4", "error 29314"},
      {"5 mod 0.4", "error 29314"},
      {"5 % 0", "error 29314"},
      {"10 ^ 400", "error 29313"},
      {"10 ^ 200 * 10 ^ 200", "inf"},
  });
}

// A difference of 1e-14 from 1 counts and one of 1e-15 does not. The tolerance is relative, since
// the tiny Exp(-700) is still greater than 0. Infinity needs care in such a comparison, because
// infinity minus infinity is not a number.
TEST(OperatorsTest, NumbersCompareToFifteenDigits) {
  ExpectResults({
      {"3 / 7 * 7 = 3", "true"},
      {"3 / 7 * 7 < 3", "false"},
      {"3 / 7 * 7 in 3 to 4", "true"},
      {"1.00000000000001 > 1", "true"},
      {"1.000000000000001 > 1", "false"},
      {"Exp(-700) > 0", "true"},
      {"numberVar x := 10 ^ 200 * 10 ^ 200; x = x", "true"},
      {"numberVar x := 10 ^ 200 * 10 ^ 200; x > 1 and 1 < x", "true"},
  });
}

// 4294967297 is 2^32 + 1, so cutting it to 32 bits would wrongly add one day. A missing date stays
// missing when days are added, makes a difference 0, and sorts before the earliest date.
TEST(OperatorsTest, Dates) {
  ExpectResults({
      {"Date(2000, 2, 28) + 2", "2000-03-01"},
      {"Date(2000, 3, 1) - 1", "2000-02-29"},
      {"Date(2000, 3, 1) - Date(2000, 2, 1)", "29"},
      {"Date(2000, 1, 1) + Time(1, 2, 3)", "2000-01-01 01:02:03"},
      {"Date(2000, 1, 1) + 3659634", "error 29315"},
      {"Date(2000, 1, 1) + 3659635", "error 29318"},
      {"Date(2000, 1, 1) + 1.5", "error 29318"},
      {"Date(2000, 1, 1) + 4294967297", "error 29318"},
      {"Date(1, 1, 2) - 1", "0001-01-01"},
      {"Date(1, 1, 1) - 1", "error 29315"},
      {"dateVar none; none + 1", "no date"},
      {"dateVar none; Date(2000, 1, 1) - none", "0"},
      {"dateVar none; none < Date(1, 1, 1)", "true"},
  });
}

// Time arithmetic counts whole seconds modulo 86400: 01:00 minus 23:00 is -79200, which becomes
// 7200. Comparison does not wrap.
TEST(OperatorsTest, TimesGoRoundTheClock) {
  ExpectResults({
      {"Time(23, 0, 0) + 7200", "01:00:00"},
      {"Time(0, 0, 0) - 1", "23:59:59"},
      {"Time(1, 0, 0) - Time(23, 0, 0)", "7200"},
      {"Time(1, 0, 0) + 0.5", "error 29313"},
      {"Time(1, 0, 0) > Time(0, 59, 59)", "true"},
      {"timeVar none; none + 1", "no time"},
  });
}

// The fraction of a number moves the time and carries into the date: noon plus 0.7 days is 12:00 +
// 16:48 = 28:48, so 04:48 on the next day. 17 / 24 has no exact binary form, yet must land on the
// full second.
TEST(OperatorsTest, DateTimes) {
  FormulaHost host;
  host.AddField("noon", DateTimeValue(2000, 1, 1, 12, 0, 0));
  // Each of these two lacks one half. Adding 1.5 changes just the half that is there, and a
  // difference with a missing half is 0.
  host.AddField("dateless", FLValue::DateTime({kNoDate, 0}));
  host.AddField("timeless", FLValue::DateTime({DateToJulianDay(2000, 1, 1), kNoTime}));
  ExpectResults(host, {
                          {"{noon} + 0.75", "2000-01-02 06:00:00"},
                          {"{noon} + 0.7", "2000-01-02 04:48:00"},
                          {"{noon} + 17 / 24", "2000-01-02 05:00:00"},
                          {"{noon} - 1.2", "1999-12-31 07:12:00"},
                          {"{noon} - 0.75", "1999-12-31 18:00:00"},
                          {"{noon} + 23936532", "error 29315"},
                          {"{noon} + 4294967296", "error 29315"},
                          {"{noon} + 10 ^ 200 * 10 ^ 200", "error 29315"},
                          {"{dateless} + 1.5", "no date 12:00:00"},
                          {"{timeless} + 1.5", "2000-01-02 no time"},
                          {"{noon} - DateTime(1999, 12, 31, 0, 0, 0)", "1.5"},
                          {"{noon} - {timeless}", "0"},
                          {"{noon} > {timeless} and {dateless} < {noon}", "true"},
                      });
}

// Equality ignores trailing spaces, but like does not. With case respected, "abc" sorts before
// "ABC", contrary to the order of their character codes. Looking for a text inside another
// respects case under either setting.
TEST(OperatorsTest, TextsFollowTheCaseFlagOfTheRun) {
  const struct {
    const char* formula;
    bool respecting_case;
    bool ignoring_case;
  } cases[] = {
      {R"({t} = "abc  ")", true, true},
      {R"({t} = "ABC")", false, true},
      {R"({t} < "ABC")", true, false},
      {R"({t} like "A?c")", false, true},
      {R"({t} like "abc ")", false, false},
      {R"({t} like ["x*", "*c"])", true, true},
      {R"({t} startsWith ["x", "AB"])", false, true},
      {R"("B" in {t})", false, false},
      {R"("" in {t})", true, true},
      {R"({t} in ["x", "ABC"])", false, true},
      {R"({t} in "ABC" to "b")", false, true},
  };
  FormulaHost host;
  host.AddField("t", TextValue("abc"));
  for (const auto& test : cases) {
    for (const bool case_sensitive : {true, false}) {
      // The flag is set before each run, so one host and one field serve both settings.
      host.case_sensitive = case_sensitive;
      const bool truth = case_sensitive ? test.respecting_case : test.ignoring_case;
      EXPECT_EQ(host.Run(test.formula), truth ? "true" : "false") << test.formula << ' ' << case_sensitive;
    }
  }
}

// A number joins a text with two decimals. A text may hold 65534 characters, and one more is an
// error.
TEST(OperatorsTest, Concatenation) {
  ExpectResults({
      {R"(1.5 & "x" & true)", R"("1.50xTrue")"},
      {R"(Length(Space(65533) + "x"))", "65534"},
      {R"(Length(Space(65534) + "x"))", "error 29319"},
  });
}

}  // namespace
}  // namespace dictdriver::kit
