/*
 * Checks the date and time functions by evaluating rows of formulas against expected texts. Dates
 * and times can each be missing, written as "no date" and "no time", and many rows fix how a
 * missing part behaves. Most tests use a fresh host; those for the current date and for business
 * days configure a host first, because results depend on its print date, its calendar and a
 * special field. Rows run in order on that host, so changes between calls affect only the later
 * rows.
 */
#include <gtest/gtest.h>

#include "tests/formula/functions/cases.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver {
namespace {

// Gives no days, whatever it answers.
struct FailingCalendar : kit::FormulaHost {
  // The list of days is left untouched, so even kOk delivers nothing.
  CSErrorCode GetBusinessDaysAfter(int32_t, int32_t, std::vector<int32_t>&) override { return answer; }
  CSErrorCode IsBusinessDay(int32_t, bool&) override { return answer; }

  CSErrorCode answer = CSErrorCode::kOk;
};

// CDate and CTime refuse fields out of range, while the Serial functions carry them over: month 14
// of 2000 is February 2001, day 0 of March is the last of February, and 65536 hours leave 16 after
// whole days. 4294967297 must be refused, as it would turn into 1 if cut to 32 bits. CDateTime
// checks the hour before the month, so hour 24 wins over month 13.
TEST(DateFunctions, BuildFromFields) {
  ExpectCases({
      {"CDate(2000, 2, 29)", "2000-02-29"},
      {"CDate(0, 0, 0)", "no date"},
      {"CDate(10000, 1, 1)", "error 29315"},
      {"CDate(2000, 1.5, 1)", "error 29315"},
      {"CDate(2000, 13, 1)", "error 29316"},
      {"CDate(1900, 2, 29)", "error 29317"},
      {"CTime(23, 59, 59)", "23:59:59"},
      {"CTime(1.5, 0, 0)", "error 29313"},
      {"CTime(24, 0, 0)", "error 29334"},
      {"CTime(0, -1, 0)", "error 29335"},
      {"CTime(0, 0, 60)", "error 29336"},
      {"CDateTime(2020, 5, 6)", "2020-05-06 00:00:00"},
      {"CDateTime(2020, 13, 6, 24, 0, 0)", "error 29334"},
      {"CDateTime(0, 0, 0, 0, 0, 0)", "no date 00:00:00"},
      {"CDateTime(0, 0, 0, 1, 0, 0)", "error 29315"},
      {"CDateTime(CDate(0, 0, 0), CTime(1, 2, 3))", "no date 01:02:03"},
      {"DateSerial(2000, 14, 1)", "2001-02-01"},
      {"DateSerial(2000, 3, 0)", "2000-02-29"},
      {"DateSerial(10000, 1, 1)", "error 29315"},
      {"DateSerial(2000, 4294967297, 1)", "argument 2"},
      {"DateSerial(1, 1, 0)", "argument 3"},
      {"TimeSerial(25, 0, 0)", "01:00:00"},
      {"TimeSerial(0, -1, 0)", "23:59:00"},
      {"TimeSerial(65536, 0, 0)", "16:00:00"},
  });
}

// Day 0 is 1899-12-30 and fractions run forward, so -1.5 is December 28 at noon. Seconds are
// rounded and may carry into the next day, as 45000.999999 shows. A number out of range gives no
// date, while an unreadable text is an error.
TEST(DateFunctions, ConvertNumbersAndTexts) {
  ExpectCases({
      {"CDate(0)", "1899-12-30"},
      {"CDate(-1.5)", "1899-12-28"},
      {"CDate(-657434)", "0100-01-01"},
      {"CDate(-657435)", "no date"},
      {"CDate(10 ^ 30)", "no date"},
      {"CTime(1.25)", "06:00:00"},
      {"CTime(-0.25)", "18:00:00"},
      {"CDateTime(-1.5)", "1899-12-28 12:00:00"},
      {"CDateTime(45000.999999)", "2023-03-16 00:00:00"},
      {"CDateTime(CDate(2020, 1, 2))", "2020-01-02 00:00:00"},
      {R"(CDate("1/2/2020 6:15 PM"))", "2020-01-02"},
      {R"(CTime("1/2/2020 6:15 PM"))", "18:15:00"},
      {R"(CDate("6:15"))", "no date"},
      {R"(CDateTime("6:15"))", "no date 06:15:00"},
      {R"(CDate("soon"))", "error 29338"},
      {R"(CTime("soon"))", "error 29339"},
      {R"(CDateTime("soon"))", "error 29340"},
      {R"(IsDate(10 ^ 30) and IsTime("6 AM") and not IsDateTime("2/30/2020"))", "true"},
  });
}

// Months, quarters and years keep the day or fall back to the last one of the month: five quarters
// before May 31, 2000 is February 28, 1999. Fractions are dropped, so -1.9 goes back one day. The
// day after October 4, 1582 is October 15. Without a date, hours wrap around within the day;
// without a time, only whole days of the hours count, so 47 hours add one day.
TEST(DateFunctions, DateAdd) {
  ExpectCases({
      {R"(DateAdd("m", 1, #1/31/2000 5:00#))", "2000-02-29 05:00:00"},
      {R"(DateAdd("YYYY", 1, #2/29/2000#))", "2001-02-28 00:00:00"},
      {R"(DateAdd("q", -5, #5/31/2000#))", "1999-02-28 00:00:00"},
      {R"(DateAdd("w", 3, #1/1/2000#))", "2000-01-04 00:00:00"},
      {R"(DateAdd("ww", 2, #1/1/2000#))", "2000-01-15 00:00:00"},
      {R"(DateAdd("d", -1.9, #1/1/2000#))", "1999-12-31 00:00:00"},
      {R"(DateAdd("d", 1, CDate(1582, 10, 4)))", "1582-10-15 00:00:00"},
      {R"(DateAdd("n", -1, #1/1/2000#))", "1999-12-31 23:59:00"},
      {R"(DateAdd("s", 3155760000, #1/1/2000#))", "2100-01-01 00:00:00"},
      {R"(DateAdd("d", 4294967296, #1/1/2000#))", "argument 2"},
      {R"(DateAdd("q", 1, #11/1/9999#))", "argument 2"},
      {R"(DateAdd("x", 1, #1/1/2000#))", "argument 1"},
      {R"(DateAdd("d", 5, #0:30#))", "no date 00:30:00"},
      {R"(DateAdd("h", -1, #0:30#))", "no date 23:30:00"},
      {R"(local timeVar none; DateAdd("h", 47, CDateTime(CDate(2000, 1, 1), none)))", "2000-01-02 no time"},
  });
}

// Boundaries crossed are counted, not time elapsed: 1:59 to 2:00 on the next day is 25 hours. The
// exception is "w", which counts full weeks, so 13 days give 1. "ww" counts starts of weeks, and
// January 2, 2000 is a Sunday, so a week starting on Monday gives 0. A missing part gives 0. The
// first weekday is checked before the interval, so argument 4 is reported.
TEST(DateFunctions, DateDiffCountsBoundaries) {
  ExpectCases({
      {R"(DateDiff("yyyy", #12/31/2000#, #1/1/2001#))", "1"},
      {R"(DateDiff("q", #4/1/2001#, #3/31/2000#))", "-5"},
      {R"(DateDiff("m", #1/31/2000#, #2/1/2000#))", "1"},
      {R"(DateDiff("y", #1/1/2000 23:59#, #1/2/2000#))", "1"},
      {R"(DateDiff("w", #1/1/2000#, #1/14/2000#))", "1"},
      {R"(DateDiff("ww", #1/1/2000#, #1/2/2000#))", "1"},
      {R"(DateDiff("ww", #1/1/2000#, #1/2/2000#, qvMonday))", "0"},
      {R"(DateDiff("h", #1/1/2000 1:59#, #1/2/2000 2:00#))", "25"},
      {R"(DateDiff("n", #1:00:59#, #1:02#))", "2"},
      {R"(DateDiff("s", #1/1/2000#, #1/1/2100#))", "3155760000"},
      {R"(DateDiff("h", #1:00#, #1/1/2000#) + DateDiff("d", #1:00#, #1/1/2000#))", "0"},
      {R"(local timeVar none; DateDiff("h", CDateTime(CDate(2000, 1, 1), none), #1/5/2000#))", "0"},
      {R"(DateDiff("x", #1/1/2000#, #1/1/2000#))", "argument 1"},
      {R"(DateDiff("x", #1/1/2000#, #1/1/2000#, 8))", "argument 4"},
  });
}

// Sums pack several parts into one number, as in 2005 * 10000 + 3 * 100 + 4. Days before the first
// week belong to the last week of the previous year, hence 52 and 53. January 1, 2015 is a
// Thursday, which leaves just the four days needed for week 1. At the end of a year counting goes
// on, so December 31, 2019 is in week 53.
TEST(DateFunctions, PartsAndNames) {
  ExpectCases({
      {"Year(#3/4/2005#) * 10000 + Month(#3/4/2005#) * 100 + Day(#3/4/2005#)", "20050304"},
      {"Hour(#13:14:15#) * 10000 + Minute(#13:14:15#) * 100 + Second(#13:14:15#)", "131415"},
      {R"(local dateTimeVar none; Year(none) + Weekday(none) + Second(none) + DatePart("q", none))", "0"},
      {R"(DatePart("q", #10/1/2000#))", "4"},
      {R"(DatePart("y", #12/31/2000#))", "366"},
      {R"(DatePart("w", #1/2/2000#, qvMonday))", "7"},
      {R"(DatePart("ww", #1/1/2005#))", "1"},
      {R"(DatePart("ww", #1/1/2005#, qvSunday, qvFirstFullWeek))", "52"},
      {R"(DatePart("ww", #1/1/2021#, qvMonday, qvFirstFourDays))", "53"},
      {R"(DatePart("ww", #1/1/2015#, qvMonday, qvFirstFourDays))", "1"},
      {R"(DatePart("ww", #12/31/2019#, qvMonday, qvFirstFourDays))", "53"},
      {R"(DatePart("ww", #1/1/2005#, 1, 4))", "argument 4"},
      {"Weekday(#1/1/2000#) * 10 + Weekday(#1/1/2000#, qvMonday)", "76"},
      {"Weekday(#1/1/2000#, 1.5)", "argument 2"},
      {"MonthName(2) + MonthName(9, True)", R"("FebruarySep")"},
      {"MonthName(13)", "error 29316"},
      {"WeekdayName(1) + WeekdayName(7, True, qvMonday)", R"("SundaySun")"},
      {"WeekdayName(0)", "argument 1"},
  });
}

// Texts given to CDate follow the locale, so "1.2.2020" is February 1, but date literals keep the
// month first, so #3/1/2020# is in March. qvUseSystem takes the first weekday from the locale,
// here Monday.
TEST(DateFunctions, FollowTheUsersLocale) {
  const kit::ScopedLocale german("de_DE");
  ExpectCases({
      {"MonthName(3) + WeekdayName(1, False, qvUseSystem)", R"("MärzMontag")"},
      {R"(DatePart("ww", #1/1/2021#, qvUseSystem, qvUseSystem))", "53"},
      {R"(CDate("1.2.2020"))", "2020-02-01"},
      {R"(ToText(#3/1/2020#, "dddd MMMM"))", R"("Sonntag März")"},
  });
}

// February 29, 2004 is a Sunday, so the week to date starts on the print date itself. The same day
// a year earlier doesn't exist and becomes February 28. AllDatesToToday has no lower end, so even
// year 1 is in it.
TEST(DateFunctions, NowIsThePrintDateAndTime) {
  kit::FormulaHost host;
  host.SetPrintDateTime(DateToJulianDay(2004, 2, 29), TimeToSeconds(1, 0, 5));
  ExpectCases(host, {
                        {"CurrentDateTime", "2004-02-29 01:00:05"},
                        {"CDateTime(Today, CurrentTime)", "2004-02-29 01:00:05"},
                        {"Timer", "3605"},
                        {"Minimum(WeekToDateFromSun)", "2004-02-29"},
                        {"Count(LastFullMonth)", "31"},
                        {"Maximum(LastYearYTD)", "2003-02-28"},
                        {"CDate(1, 1, 1) in AllDatesToToday", "true"},
                    });
}

TEST(BusinessDays, NeedACalendar) {
  ExpectCases({
      {"NextNBusinessDays(0)[1]", "error 29346"},
      {"IsBusinessDay(CDate(2021, 3, 1))", "error 29346"},
  });
}

TEST(BusinessDays, CountFromThePrintDateFieldOrElseTheClock) {
  kit::FormulaHost host;
  host.has_business_calendar = true;
  // A calendar alone is not enough: without a print date field there is no day to count from.
  ExpectCases(host, {
                        {"NextNBusinessDays(1)[1]", "error 14593"},
                    });
  kit::TestObject& print_date =
      host.AddSpecialField(FLSpecialFieldCode::kPrintDate, kit::DateValue(2021, 3, 4));
  // March 4, 2021 is a Thursday and is not counted itself, so the second business day is Monday
  // the 8th. 1000 days are the most allowed. 2^32 and its negative must fail as too large and not
  // positive, whereas a cut to 32 bits would turn both into 0. A missing date is no business day,
  // but no error either.
  ExpectCases(host, {
                        {"NextNBusinessDays(3)[2]", "2021-03-08"},
                        {"UBound(NextNBusinessDays(1000))", "1000"},
                        {"UBound(NextNBusinessDays(1001))", "error 29353"},
                        {"UBound(NextNBusinessDays(2 ^ 32))", "error 29353"},
                        {"UBound(NextNBusinessDays(-(2 ^ 32)))", "error 29318"},
                        {"UBound(NextNBusinessDays(0))", "error 29318"},
                        {"UBound(NextNBusinessDays(2.5))", "error 29318"},
                        {"IsBusinessDay(CDate(2021, 3, 5)) and not IsBusinessDay(CDate(2021, 3, 6))", "true"},
                        {"IsBusinessDay(CDate(0, 0, 0))", "false"},
                    });
  const kit::FakeClock clock({.date = {2030, 1, 1}});
  // An empty field value makes the count start from the clock, so the day after January 1, 2030
  // comes first.
  print_date.current->value.Clear();
  ExpectCases(host, {
                        {"NextNBusinessDays(1)[1]", "2030-01-02"},
                    });
}

TEST(BusinessDays, ReportAFailingCalendar) {
  FailingCalendar host;
  host.has_business_calendar = true;
  // The field is needed so that NextNBusinessDays gets as far as asking the calendar.
  host.AddSpecialField(FLSpecialFieldCode::kPrintDate, kit::DateValue(2021, 3, 4));
  ExpectCases(host, {
                        {"NextNBusinessDays(1)[1]", "error 29348"},
                    });
  // A general failure has a code of its own for the list of days, but for IsBusinessDay it gives
  // 29348, the code that an empty list gave above. kNotSupported comes through as 14593.
  host.answer = CSErrorCode::kGeneralFailure;
  ExpectCases(host, {
                        {"NextNBusinessDays(1)[1]", "error 29347"},
                        {"IsBusinessDay(Today)", "error 29348"},
                    });
  host.answer = CSErrorCode::kNotSupported;
  ExpectCases(host, {
                        {"IsBusinessDay(Today)", "error 14593"},
                    });
}

}  // namespace
}  // namespace dictdriver
