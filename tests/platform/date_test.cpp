/*
 * Checks the conversion of OLE dates, the reading of dates and times from text, and the names,
 * formats and calendars that depend on the locale. Parsed turns the parser's answer into one
 * string, which lets tables of cases be compared directly. Tests that depend on the locale set one
 * for their own scope, and the parser's test also fixes the clock, because a date without a year
 * takes the current one.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/calendar.h"
#include "platform/date_parser.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::platform {
namespace {

// Day 0 is 30 December 1899. Before it the whole part counts backwards while the fraction still
// counts forward from midnight, so 6:00 on the 29th is -1.25 and not -0.75.
TEST(OleDate, CountsItsFractionAwayFromZero) {
  EXPECT_EQ(ToOleDate({{1899, 12, 29}, 6}), -1.25);
  EXPECT_EQ(FromOleDate(-1.25), (CivilTime{{1899, 12, 29}, 6}));
  // Less than a hundredth of a second before midnight, which rounds to the start of the next day.
  EXPECT_EQ(FromOleDate(36526.9999999), (CivilTime{{2000, 1, 2}}));
  EXPECT_EQ(OleDayFromDate({100, 1, 1}), -657434);
  EXPECT_EQ(OleDayFromDate({9999, 12, 31}), 2958465);
  EXPECT_FALSE(OleDayFromDate({1900, 2, 29}));
  // The last full day is 2958465. A time that rounds up to the midnight after it is out of range
  // too.
  for (const DATE outside : {-657435.0, 2958466.0, 2958465.9999999, std::nan("")})
    EXPECT_FALSE(FromOleDate(outside));
}

// The date is written as one number, so 3 February of the year 100 reads 1000203. A missing date
// reads 0 and a missing time -1, which keeps "no time" apart from midnight.
std::string Parsed(TextView text) {
  const std::optional<ParsedDateTime> parsed = ParseDateTime(text);
  if (!parsed) return "no";
  const CivilDate date = parsed->date.value_or(CivilDate{});
  return std::to_string(date.year * 10000 + date.month * 100 + date.day) + " " +
         std::to_string(parsed->seconds_of_day.value_or(-1));
}

TEST(DateParser, ReadsWhatPeopleWrite) {
  const kit::ScopedLocale locale("en_US");
  const kit::FakeClock clock(CivilTime{{2021, 6, 1}});
  // Two-digit years turn at 30: 29 is 2029 and 30 is 1930. In "28/2/2024" the 28 cannot be a
  // month, so it is taken for the day. A month with only a year means its first day. 13:05 is 13 *
  // 3600 + 5 * 60 = 47100 seconds.
  const std::pair<TextView, const char*> cases[] = {
      {u"2/28/2024", "20240228 -1"},
      {u" 2-3-29 ", "20290203 -1"},
      {u"2/3/30", "19300203 -1"},
      {u"2024-02-03", "20240203 -1"},
      {u"28/2/2024", "20240228 -1"},
      {u"February 3, 2024", "20240203 -1"},
      {u"3 feb. 100", "1000203 -1"},
      {u"3-Feb-04", "20040203 -1"},
      {u"2/3", "20210203 -1"},
      {u"3 May", "20210503 -1"},
      {u"May 2024", "20240501 -1"},
      {u"13:05", "0 47100"},
      {u"12:00:01 am", "0 1"},
      {u"1pm", "0 46800"},
      {u"May 4, 2024, 1:05:09 PM", "20240504 47109"},
      {u"0:01 5/4/2024", "20240504 60"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Parsed(text), expected) << ToUtf8(text);
  // A lone number or month is no date. An impossible day is not rescued by another reading:
  // "2/30/04" does not become 4 February 1930. Years below 100 written with four digits are
  // refused, as OLE dates begin with the year 100.
  for (const TextView text : {u"", u"5", u"1.5", u"1,234", u"May", u"2/30/2024", u"2/30/04", u"13/13/2024",
                              u"1/1/10000", u"0001-01-01", u"1/1/0000", u"1//2", u"1/2/3/4", u"24:00",
                              u"1:60", u"1:00 2:00", u"May June 3", u"soon"}) {
    EXPECT_EQ(Parsed(text), "no") << ToUtf8(text);
  }
}

TEST(Locale, UsEnglishIsTheDefault) {
  const kit::ScopedLocale locale("C.UTF-8");
  EXPECT_EQ(UserLocaleId(), LocaleId::kUsEnglish);
  EXPECT_EQ(ShortDateText({1500, 2, 28}), u"2/28/1500");
  EXPECT_EQ(TimeText(13, 5, 0), u"1:05:00 PM");
  // Weekdays count from 1 for Sunday, and FirstDayOfWeek uses the same numbers.
  EXPECT_EQ(WeekdayName(1, NameLength::kAbbreviated), u"Sun");
  EXPECT_EQ(MonthName(13, NameLength::kFull), u"");
  EXPECT_EQ(MonthName(3, NameLength::kFull, LocaleId{0xFFFF}), u"March");
  EXPECT_EQ(FirstDayOfWeek(), 1);
}

TEST(Locale, GermanDiffersThroughout) {
  // The encoding and the modifier after the locale's name must not keep it from being recognised.
  const kit::ScopedLocale locale("de_DE.UTF-8@euro");
  EXPECT_EQ(DecimalSeparator(), u",");
  EXPECT_EQ(MonthName(3, NameLength::kFull), u"März");
  EXPECT_EQ(FirstDayOfWeek(), 2);
  EXPECT_EQ(FirstWeekOfYear(), FirstWeekRule::kFirstFourDays);
  EXPECT_EQ(ShortDateText({2024, 2, 3}), u"03.02.2024");
  // The day comes first here, where US English would read the same numbers as 2 March.
  EXPECT_EQ(Parsed(u"03.02.2024"), "20240203 -1");
  EXPECT_EQ(Parsed(u"3. März 2024"), "20240303 -1");
}

TEST(Calendar, ShowsADateInOtherEras) {
  const kit::ScopedLocale locale("ja_JP");
  ASSERT_EQ(UserCalendars().size(), 2U);
  EXPECT_EQ(UserCalendars()[1].id, CalendarId::kJapanese);
  const auto text = [](TextView picture, CalendarId id) {
    return FormatCalendarDate({2024, 2, 28}, picture, id, LocaleId::kUser);
  };
  // The era's first year is 2019, which makes 2024 its sixth.
  EXPECT_EQ(text(u"ggy/MM/d", CalendarId::kJapanese), u"令和6/02/28");
  // The Thai year is 543 ahead (2024 + 543 = 2567) and the Korean one 2333 ahead (2024 + 2333 =
  // 4357).
  EXPECT_EQ(text(u"yyyy", CalendarId::kThai), u"2567");
  EXPECT_EQ(text(u"yyyy", CalendarId::kKorean), u"4357");
  EXPECT_EQ(text(u"dddd MMMM", CalendarId::kGregorianFrench), u"mercredi février");
}

TEST(Calendar, OnlyArabicLocalesOfferTheGregorianOnesInOtherLanguages) {
  constexpr CalendarId kOtherLanguages[] = {
      CalendarId::kGregorianUs, CalendarId::kGregorianFrench, CalendarId::kGregorianArabic,
      CalendarId::kGregorianTransliteratedEnglish, CalendarId::kGregorianTransliteratedFrench};
  // How many of them the locale offers.
  const auto offered = [&](const char* locale_name) {
    // Lives for one call, so each locale is gone before the next is set.
    const kit::ScopedLocale locale(locale_name);
    const std::vector<CalendarInfo> calendars = UserCalendars();
    EXPECT_EQ(calendars.front().id, CalendarId::kGregorian) << locale_name;
    return std::count_if(calendars.begin(), calendars.end(), [&](const CalendarInfo& calendar) {
      return std::find(std::begin(kOtherLanguages), std::end(kOtherLanguages), calendar.id) !=
             std::end(kOtherLanguages);
    });
  };
  for (const char* arabic : {"ar_SA", "ar_EG.UTF-8", "ar_DZ", "ar"}) EXPECT_EQ(offered(arabic), 5) << arabic;
  // Persian is written in Arabic script and still gets none of them: the language decides.
  for (const char* other : {"en_US", "fr_FR", "he_IL", "fa_IR", "C"}) EXPECT_EQ(offered(other), 0) << other;
}

}  // namespace
}  // namespace dictdriver::platform
