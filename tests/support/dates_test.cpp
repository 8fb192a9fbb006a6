/*
 * Checks day numbers, OLE dates, clock readings, relative ranges and calendar periods against
 * worked examples and long runs of days. Day numbers link the parts: a calendar date is turned
 * into one, and records, pairs and ranges are built on it. Dates before 15 October 1582 follow the
 * Julian calendar here while OLE dates follow the Gregorian one, so conversions between them
 * differ around leap days.
 */
#include "tolib/dates.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/kit/platform_fakes.h"
#include "tolib/date_ranges.h"
#include "tolib/date_time_pair.h"
#include "tolib/date_time_record.h"
#include "tolib/extras/date_periods.h"
#include "tolib/user_calendars.h"

namespace dictdriver {
namespace {

constexpr auto Day = DateToJulianDay;

TEST(Dates, EveryDateHasTheNextNumberAndComesBack) {
  // The number of 1 January of year 1; it goes up by one for each date that exists.
  DayNumber expected = 1721423;
  for (int year = 1; year <= 9999; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; Day(year, month, day) != kNoDate; ++day) {
        // The calendar jumps from the 4th to the 15th. Day gives the 5th the number of the 15th
        // instead of kNoDate, so the gap must be stepped over without moving expected.
        if (year == 1582 && month == 10 && day >= 5 && day <= 14) continue;
        ASSERT_EQ(Day(year, month, day), expected) << year << '-' << month << '-' << day;
        ASSERT_EQ(JulianDayToDate(expected++), (CalendarDate{year, month, day}));
      }
    }
  }
  EXPECT_EQ(expected - 1, kLastDay);
}

TEST(Dates, TheEdgesOfTheCalendar) {
  EXPECT_EQ(Day(1899, 12, 30), kOleEpochDay);
  EXPECT_EQ(DayOfWeek(kOleEpochDay), 7);
  EXPECT_EQ(Day(-4713, 1, 1), 0);
  EXPECT_EQ(Day(-4714, 12, 31), kNoDate);
  EXPECT_EQ(Day(1582, 10, 5), Day(1582, 10, 15));
  // Year 0 is read as year -1, which is followed directly by year 1.
  EXPECT_EQ(JulianDayToDate(Day(0, 1, 1)), (CalendarDate{-1, 1, 1}));
  EXPECT_EQ(Day(-4, 2, 29) + 1, Day(-4, 3, 1));
  EXPECT_EQ(Day(-1, 12, 31) + 1, Day(1, 1, 1));
  EXPECT_NE(Day(1500, 2, 29), kNoDate);
  // Months count from 0 here, so 1 is February. The answer follows the Gregorian rule although Day
  // accepts 29 February 1500.
  EXPECT_EQ(DaysInMonth(1500, 1), 28);
  EXPECT_EQ(TimeToSeconds(24, 0, 0), kNoTime);
  EXPECT_EQ(SecondsToTime(90061), (TimeOfDay{25, 1, 1}));
}

TEST(Dates, OleDatesCrossBothWays) {
  // In a negative OLE date the fraction still counts forward from midnight: -1.25 is the day
  // before the epoch at 0.25 * 86400 = 21600 seconds.
  const std::pair<double, DateTimeRecord> cases[] = {
      {0.5, {kOleEpochDay, 43200, 0}},
      {1.75, {kOleEpochDay + 1, 64800, 0}},
      {-1.25, {kOleEpochDay - 1, 21600, 0}},
      {-657434, {Day(100, 1, 1), 0, 0}},
  };
  for (const auto& [ole_date, record] : cases) {
    EXPECT_EQ(DateTimeRecord::FromVariantDate(ole_date), record);
    EXPECT_EQ(record.ToVariantDate(), ole_date);
  }
  EXPECT_EQ(DateTimeRecord().ToVariantDate(), 0);
  // A day before year 100 has no OLE date, so the time alone is kept.
  EXPECT_EQ((DateTimeRecord{Day(99, 12, 31), 43200, 0}.ToVariantDate()), 0.5);
}

// OLE dates follow the Gregorian rule before 1582 too, so they lack the Julian leap days of 100 to 1500.
TEST(Dates, AJulianLeapDayCrossesAsTheFirstOfMarch) {
  int missing = 0;
  for (int year = 100; year < 1582; year += 4) {
    SCOPED_TRACE(year);
    const double february_28 = DateTimeRecord{Day(year, 2, 28), kNoTime, 0}.ToVariantDate();
    ASSERT_LT(february_28, 0);
    const double leap_day = DateTimeRecord{Day(year, 2, 29), 21600, 0}.ToVariantDate();
    // The value is negative, so the quarter day is subtracted from the day's number instead of
    // added.
    EXPECT_EQ(leap_day, february_28 + 1 - 0.25);
    // IsLeapYear applies the Gregorian rule: the leap day of 400 comes back as itself, that of
    // 1500 as 1 March.
    const DayNumber back = IsLeapYear(year) ? Day(year, 2, 29) : Day(year, 3, 1);
    EXPECT_EQ(DateTimeRecord::FromVariantDate(leap_day), (DateTimeRecord{back, 21600, 0}));
    missing += IsLeapYear(year) ? 0 : 1;
  }
  EXPECT_EQ(missing, 12);
  EXPECT_EQ(OleDayOfCalendarDate({1500, 2, 29}), platform::OleDayFromDate({1500, 3, 1}));
  EXPECT_EQ(OleDayOfCalendarDate({1900, 2, 29}), std::nullopt);
  EXPECT_EQ(OleDayOfCalendarDate({96, 2, 29}), std::nullopt);
  EXPECT_EQ((DateTimeRecord{Day(96, 2, 29), 43200, 0}.ToVariantDate()), 0.5);
}

TEST(Dates, RoundingMovesTheDayOnlyOnce) {
  // The fraction rounds up to a full day, so the time becomes midnight and the date moves from 1
  // to 2 January.
  EXPECT_EQ(FormatTimestampText(36526.9999999999), u"2000/01/02 00:00:00.00");
  EXPECT_EQ(FormatTimestampText(-2.9999999999), u"1899/12/29 00:00:00.00");
  EXPECT_EQ(FormatTimestampText(36526.5 + 0.123 / 86400), u"2000/01/01 12:00:00.12");
  // This day lies before year 100, and the rounding must not add a day to kNoDate.
  EXPECT_EQ(DateTimeRecord::FromVariantDate(-700000.9999999999).day, kNoDate);
  for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 3e9, -1e300}) {
    EXPECT_EQ(DateTimeRecord::FromVariantDate(value), DateTimeRecord());
  }
}

TEST(Dates, ComeFromTheClock) {
  const kit::FakeClock clock({{2024, 2, 28}, 13, 5, 0, 250});
  EXPECT_EQ(TodayJulianDay(), Day(2024, 2, 28));
  EXPECT_EQ(NowSecondsOfDay(), 47100);
  DateTimeRecord record;
  record.SetNow();
  EXPECT_EQ(record.ToSystemTime(), clock.now);
}

TEST(Dates, PairsMoveWholeDaysOutOfTheSeconds) {
  // Days are rounded downwards: -86401 seconds go two days back, and -86401 + 2 * 86400 = 86399.
  const std::pair<SecondsOfDay, DateTimePair> cases[] = {
      {86400, {11, 0}}, {-1, {9, 86399}}, {-86400, {9, 0}}, {-86401, {8, 86399}}};
  for (const auto& [seconds, expected] : cases) {
    DateTimePair pair{10, seconds};
    pair.Normalize();
    EXPECT_EQ(pair, expected);
  }
  EXPECT_EQ(SplitDayFraction(-1.25), (DateTimePair{-1, -21600}));
  // 10 - 1 = 9 days and 3600 - 21600 = -18000 seconds; borrowing a day gives day 8 and 68400.
  EXPECT_EQ(SubtractDaysFromPair({10, 3600}, 1.25), (DateTimePair{8, 68400}));
}

TEST(Dates, RelativeRanges) {
  using enum RelativeDateRange;
  // 9 July 2003 is a Wednesday, so its week begins on Sunday the 6th, and the four weeks are the
  // 28 days ending there. The aged range has 31 days since both ends count. A month to date taken
  // from 29 February ends on the 28th in a shorter year.
  const struct {
    RelativeDateRange range;
    DayNumber today, first, last;
  } cases[] = {
      {kWeekToDateFromSun, Day(2003, 7, 9), Day(2003, 7, 6), Day(2003, 7, 9)},
      {kLast4WeeksToSun, Day(2003, 7, 9), Day(2003, 6, 9), Day(2003, 7, 6)},
      {kLastFullWeek, Day(2003, 7, 6), Day(2003, 6, 29), Day(2003, 7, 5)},
      {kLastFullMonth, Day(2003, 1, 9), Day(2002, 12, 1), Day(2002, 12, 31)},
      {kCalendar4thQtr, Day(2003, 7, 9), Day(2003, 10, 1), Day(2003, 12, 31)},
      {kAged0To30Days, Day(2003, 7, 31), Day(2003, 7, 1), Day(2003, 7, 31)},
      {kLastYearMTD, Day(2004, 2, 29), Day(2003, 2, 1), Day(2003, 2, 28)},
  };
  for (const auto& test : cases)
    EXPECT_EQ(GetRelativeDateRange(test.range, test.today), (DayRange{test.first, test.last}));
}

TEST(Dates, PeriodsTileTheCalendarAndAgreeWithTheirIndexes) {
  using enum DatePeriod;
  for (const DatePeriod period : {kDay, kWeek, kTwoWeeks, kHalfMonth, kMonth, kQuarter, kHalfYear, kYear}) {
    for (DayNumber day = Day(1499, 12, 1); day < Day(1501, 2, 1); ++day) {
      const DayRange range = GetDatePeriod(day, period);
      ASSERT_TRUE(IsSamePeriod(range.first, day, period) && IsSamePeriod(range.last, day, period));
      // The days just outside the range belong to the neighbouring periods, whose indexes differ
      // by 2, so there is no gap or overlap.
      ASSERT_EQ(PeriodIndex(range.first - 1, period) + 2, PeriodIndex(range.last + 1, period));
    }
  }
  EXPECT_EQ(GetDatePeriod(Day(2024, 2, 16), kHalfMonth), (DayRange{Day(2024, 2, 16), Day(2024, 2, 29)}));
  EXPECT_EQ(PeriodIndex(Day(2024, 7, 1), kQuarter), 2024 * 4 + 2);
  EXPECT_EQ(GetTimePeriod(47100, TimePeriod::kHour), (TimeRange{46800, 50399}));
  EXPECT_TRUE(std::is_eq(CompareDateTimesAtPeriod({5, 60}, {5, 119}, DateTimePeriod::kMinute)));
  EXPECT_TRUE(std::is_lt(CompareDateTimesAtPeriod({5, 60}, {6, 0}, DateTimePeriod::kHalfDay)));
}

TEST(Dates, TheGregorianCalendarIsAlwaysThere) {
  EXPECT_TRUE(IsUserCalendarAvailable(platform::CalendarId::kGregorian));
  EXPECT_FALSE(IsUserCalendarAvailable(platform::CalendarId{13}));
}

}  // namespace
}  // namespace dictdriver
