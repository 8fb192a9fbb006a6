/*
 * Writes the year, month, day and weekday of one date as separate texts. FormatDateParts chooses a
 * calendar, builds one PartWriter for it and asks for the four parts in turn. For a calendar that
 * is not Gregorian the writer first puts a picture to the platform and turns to its own switch if
 * no text comes back. A Gregorian calendar goes straight to the switch, where its locale decides
 * only the language of month and weekday names.
 */
#include "formula/runtime/functions/formatting/date_parts.h"

#include <initializer_list>

#include "platform/calendar.h"
#include "tolib/number_text.h"
#include "tolib/user_calendars.h"

namespace dictdriver {
namespace {

using platform::CalendarId;
using platform::LocaleId;
using platform::NameLength;

struct Calendar {
  CalendarId id;
  LocaleId locale;
  // When true, Ask declines at once, so the numbers are written here and the platform is used only
  // for names.
  bool is_gregorian;
};

constexpr LocaleId kArabic{0x0401};
constexpr LocaleId kFrench{0x040C};
constexpr LocaleId kHebrew{0x000D};
constexpr LocaleId kJapanese{0x0011};
constexpr LocaleId kKorean{0x0412};
constexpr LocaleId kTaiwanChinese{0x0404};
constexpr LocaleId kThai{0x001E};

constexpr Calendar kUserGregorian{CalendarId::kGregorian, LocaleId::kUser, true};

constexpr Calendar kOtherCalendars[] = {
    {CalendarId::kGregorianUs, LocaleId::kUsEnglish, true},
    {CalendarId::kJapanese, kJapanese, false},
    {CalendarId::kTaiwan, kTaiwanChinese, false},
    {CalendarId::kKorean, kKorean, false},
    {CalendarId::kHijri, kArabic, false},
    {CalendarId::kThai, kThai, false},
    {CalendarId::kHebrew, kHebrew, false},
    {CalendarId::kGregorianFrench, kFrench, true},
    {CalendarId::kGregorianArabic, kArabic, true},
    {CalendarId::kGregorianTransliteratedEnglish, LocaleId::kUsEnglish, true},
    {CalendarId::kGregorianTransliteratedFrench, kFrench, true},
};

// An id that is not in the table, plain kGregorian included, ends up at the user's Gregorian
// calendar, as does one that is listed but not available.
Calendar AvailableCalendar(CalendarId id) {
  for (const Calendar& calendar : kOtherCalendars) {
    if (calendar.id == id && IsUserCalendarAvailable(id)) return calendar;
  }
  return kUserGregorian;
}

// `pictures` is in the order of the style's enumerators.
template <typename Style>
std::optional<CString> PictureOf(Style style, std::initializer_list<TextView> pictures) {
  // The code comes from the format and may lie beyond the last enumerator, so it is checked before
  // it is used as an index. The empty picture at the end of each list stands for kNone and is a
  // valid answer, unlike nothing.
  const auto index = static_cast<size_t>(style);
  if (index >= pictures.size()) return std::nullopt;
  return CString(pictures.begin()[index]);
}

CString TwoDigits(int number) { return FormatInteger(number, /*zero_pad=*/true, 2); }

// Each part is asked of the platform's calendar, and follows the Gregorian rule when that has no answer.
class PartWriter {
 public:
  PartWriter(DayNumber day, Calendar calendar)
      : day_(day), date_(JulianDayToDate(day)), calendar_(calendar) {}

  std::optional<CString> Year(FLNameStyle era, FLNameStyle style) const {
    // Only an era calendar looks at the era style. If the platform has no text, the year below is
    // the Gregorian one and the era is dropped.
    if (auto text = IsEraCalendar(calendar_.id) ? YearOfEra(era, style) : Ask(style, {u"yy", u"yyyy", u""}))
      return text;
    // There is no default: a code that matches no enumerator drops out of the switch and yields
    // nothing, which FormatDateParts treats as failure. kNone must therefore give an empty text.
    // The other parts follow the same pattern.
    switch (style) {
      case FLNameStyle::kShort: return TwoDigits(date_.year % 100);
      case FLNameStyle::kLong: return FormatInteger(date_.year);
      case FLNameStyle::kNone: return CString();
    }
    return std::nullopt;
  }

  std::optional<CString> Month(FLMonthStyle style) const {
    if (auto text = Ask(style, {u"M", u"MM", u"MMM", u"MMMM", u""})) return text;
    switch (style) {
      case FLMonthStyle::kNumeric: return FormatInteger(date_.month);
      case FLMonthStyle::kLeadingZero: return TwoDigits(date_.month);
      case FLMonthStyle::kShort:
        // The name is in the calendar's locale, not necessarily the user's: kGregorianFrench gives
        // French month names.
        return platform::MonthName(date_.month, NameLength::kAbbreviated, calendar_.locale);
      case FLMonthStyle::kLong: return platform::MonthName(date_.month, NameLength::kFull, calendar_.locale);
      case FLMonthStyle::kNone: return CString();
    }
    return std::nullopt;
  }

  std::optional<CString> Day(FLDayStyle style) const {
    if (auto text = Ask(style, {u"d", u"dd", u""})) return text;
    switch (style) {
      case FLDayStyle::kNumeric: return FormatInteger(date_.day);
      case FLDayStyle::kLeadingZero: return TwoDigits(date_.day);
      case FLDayStyle::kNone: return CString();
    }
    return std::nullopt;
  }

  // The weekday is worked out from the day number, which is why the writer keeps that beside the
  // split date.
  std::optional<CString> Weekday(FLNameStyle style) const {
    if (auto text = Ask(style, {u"ddd", u"dddd", u""})) return text;
    switch (style) {
      case FLNameStyle::kShort:
        return platform::WeekdayName(DayOfWeek(day_), NameLength::kAbbreviated, calendar_.locale);
      case FLNameStyle::kLong:
        return platform::WeekdayName(DayOfWeek(day_), NameLength::kFull, calendar_.locale);
      case FLNameStyle::kNone: return CString();
    }
    return std::nullopt;
  }

 private:
  std::optional<CString> Ask(const CString& picture) const {
    // An empty picture means that the part is left out, so it is answered here without asking the
    // platform.
    if (picture.empty()) return picture;
    // The fields passed are those of the split date; the calendar id tells the platform which
    // calendar to express them in.
    return platform::FormatCalendarDate({date_.year, date_.month, date_.day}, picture, calendar_.id,
                                        calendar_.locale);
  }

  template <typename Style>
  std::optional<CString> Ask(Style style, std::initializer_list<TextView> pictures) const {
    if (calendar_.is_gregorian) return std::nullopt;
    const std::optional<CString> picture = PictureOf(style, pictures);
    // A style without a picture gives nothing here, and the caller's switch then finds no match
    // for it either.
    return picture ? Ask(*picture) : std::nullopt;
  }

  std::optional<CString> YearOfEra(FLNameStyle era, FLNameStyle style) const {
    // The short name of a Japanese era has two characters, and its year follows without a space.
    constexpr size_t kJapaneseEraLength = 2;
    // The era pictures carry their own trailing space, so a format without an era does not start
    // with a blank.
    const std::optional<CString> era_picture = PictureOf(era, {u"gg ", u"gggg ", u""});
    const std::optional<CString> year_picture = PictureOf(style, {u"y", u"yy", u""});
    if (!era_picture || !year_picture) return std::nullopt;
    std::optional<CString> text = Ask(*era_picture + *year_picture);
    // The character at index 2 is the space from the picture, and erasing it closes the gap
    // between era and year. The size test leaves alone a text that has nothing after the era.
    if (calendar_.id == CalendarId::kJapanese && era == FLNameStyle::kShort && text &&
        text->size() > kJapaneseEraLength) {
      text->erase(kJapaneseEraLength, 1);
    }
    return text;
  }

  DayNumber day_;
  CalendarDate date_;
  Calendar calendar_;
};

}  // namespace

std::optional<DateParts> FormatDateParts(DayNumber day, const FLDateFormat& format) {
  const PartWriter writer(day, AvailableCalendar(CalendarId{format.calendar}));
  auto year = writer.Year(format.era, format.year);
  auto month = writer.Month(format.month);
  auto day_of_month = writer.Day(format.day);
  auto weekday = writer.Weekday(format.day_of_week);
  // This tests for missing parts, not empty ones: a part styled kNone is present but empty and
  // does not fail the date.
  if (!year || !month || !day_of_month || !weekday) return std::nullopt;
  return DateParts{std::move(*year), std::move(*month), std::move(*day_of_month), std::move(*weekday)};
}

}  // namespace dictdriver
