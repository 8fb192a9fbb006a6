/*
 * Shows a Gregorian date in another calendar and lists the calendars that the user's locale
 * offers. Formatting cuts a picture into runs of one repeated character, turns the runs of known
 * letters into ICU patterns and has them formatted under a locale that carries the calendar as a
 * keyword. The Korean era and year are worked out here instead of by ICU. Both entry points look
 * calendars up in one constant table.
 */
#include "platform/calendar.h"

#include <algorithm>
#include <memory>

#include <unicode/calendar.h>

#include "platform/locale_data.h"

namespace dictdriver::platform {
namespace {

// UserCalendars hands out `name`, while `icu_name` is the value of ICU's locale keyword
// "calendar". A `language` replaces the locale that the caller of FormatCalendarDate asked for.
struct CalendarKind {
  CalendarId id;
  TextView name;
  const char* icu_name;
  const char* language = nullptr;  // when the calendar brings its own
};

// UserCalendars uses a row without testing that it exists, so each id that it can add must stay in
// this table.
constexpr CalendarKind kCalendars[] = {
    {CalendarId::kGregorian, u"Gregorian Calendar", "gregorian"},
    {CalendarId::kGregorianUs, u"Gregorian Calendar (English)", "gregorian", "en_US"},
    {CalendarId::kJapanese, u"Japanese Calendar", "japanese"},
    {CalendarId::kTaiwan, u"Taiwan Calendar", "roc"},
    {CalendarId::kKorean, u"Korean Tangun Era", "gregorian"},
    {CalendarId::kHijri, u"Hijri Calendar", "islamic-tbla"},
    {CalendarId::kThai, u"Thai Buddhist Calendar", "buddhist"},
    {CalendarId::kHebrew, u"Hebrew Calendar", "hebrew"},
    {CalendarId::kGregorianFrench, u"Gregorian Calendar (French)", "gregorian", "fr"},
    {CalendarId::kGregorianArabic, u"Gregorian Calendar (Arabic)", "gregorian", "ar_JO"},
    {CalendarId::kGregorianTransliteratedEnglish, u"Gregorian Calendar (Transliterated English)", "gregorian",
     "ar_EG"},
    {CalendarId::kGregorianTransliteratedFrench, u"Gregorian Calendar (Transliterated French)", "gregorian",
     "ar_DZ"},
};

// The calendars that are in use where ICU lists this one.
constexpr std::pair<std::string_view, CalendarId> kRegionalCalendars[] = {
    {"japanese", CalendarId::kJapanese}, {"roc", CalendarId::kTaiwan},    {"dangi", CalendarId::kKorean},
    {"islamic", CalendarId::kHijri},     {"buddhist", CalendarId::kThai}, {"hebrew", CalendarId::kHebrew},
};

// The Gregorian calendars that write in another language than the user's. Every Arabic locale offers them.
constexpr std::string_view kArabicLanguage = "ar";
constexpr CalendarId kArabicGregorianCalendars[] = {
    CalendarId::kGregorianUs, CalendarId::kGregorianFrench, CalendarId::kGregorianArabic,
    CalendarId::kGregorianTransliteratedEnglish, CalendarId::kGregorianTransliteratedFrench};

// ICU's Korean calendar is the lunar one. This one is Gregorian with another year.
constexpr int kTangunYearOffset = 2333;
constexpr TextView kTangunEra = u"\uB2E8\uAE30";

const CalendarKind* FindCalendar(CalendarId id) {
  const auto* found = std::find_if(std::begin(kCalendars), std::end(kCalendars),
                                   [id](const CalendarKind& kind) { return kind.id == id; });
  return found == std::end(kCalendars) ? nullptr : found;
}

// One run of a picture in ICU's notation; empty for a run that is copied.
CString PatternOfRun(TextView run) {
  constexpr size_t kLongest = 4;
  // A longer run counts as four letters, so "MMMMMM" gives the same as "MMMM".
  const size_t length = std::min(run.size(), kLongest);
  switch (run.front()) {
    case u'g': return u"G";
    // Only "yy" shortens the year to two digits; "y", "yyy" and "yyyy" give it in full.
    case u'y': return length == 2 ? u"yy" : u"y";
    case u'M': return CString(length, u'M');
    // Up to two letters stay the day of the month; ddd becomes EEE and dddd becomes EEEE, ICU's
    // short and full weekday.
    case u'd': return CString(length, length > 2 ? u'E' : u'd');
    default: return {};
  }
}

std::optional<CString> FormatRun(CivilDate date, TextView run, CalendarId calendar,
                                 const icu::Locale& locale) {
  const CString pattern = PatternOfRun(run);
  if (pattern.empty()) return CString(run);
  if (calendar == CalendarId::kKorean && run.front() == u'g') return CString(kTangunEra);
  // 2024 becomes 4357, written in full even for a "yy" run.
  if (calendar == CalendarId::kKorean && run.front() == u'y')
    return IntegerText(date.year + kTangunYearOffset);
  return FormatWithPattern({date}, pattern, locale);
}

}  // namespace

std::vector<CalendarInfo> UserCalendars() {
  std::vector<CalendarInfo> calendars;
  const auto add = [&](CalendarId id) { calendars.push_back({id, CString(FindCalendar(id)->name)}); };
  add(CalendarId::kGregorian);

  const icu::Locale& locale = LocaleData::Of(LocaleId::kUser).locale();
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::StringEnumeration> names(
      icu::Calendar::getKeywordValuesForLocale("calendar", locale, /*commonlyUsed=*/true, status));
  CheckIcu(status);
  while (const char* name = names->next(nullptr, status)) {
    for (const auto& [icu_name, id] : kRegionalCalendars) {
      // ICU names without an entry are passed over. The Gregorian calendar is one of them, so it
      // is not added a second time.
      if (icu_name == name) add(id);
    }
  }
  if (locale.getLanguage() == kArabicLanguage) {
    for (const CalendarId id : kArabicGregorianCalendars) add(id);
  }
  return calendars;
}

std::optional<CString> FormatCalendarDate(CivilDate date, TextView picture, CalendarId calendar,
                                          LocaleId locale) {
  const CalendarKind* kind = FindCalendar(calendar);
  // The day number itself is not used; its absence tells that the date does not exist, such as 30
  // February.
  if (!kind || !OleDayFromDate(date)) return std::nullopt;
  icu::Locale names = kind->language ? icu::Locale(kind->language) : LocaleData::Of(locale).locale();
  UErrorCode status = U_ZERO_ERROR;
  names.setKeywordValue("calendar", kind->icu_name, status);
  // Keeps the digits 0 to 9 in locales that would write others, as some Arabic ones do.
  names.setKeywordValue("numbers", "latn", status);

  CString text;
  while (!picture.empty()) {
    // "dd/MM" falls into "dd", "/" and "MM". For the last run the search finds nothing, and substr
    // then takes all that is left.
    const TextView run = picture.substr(0, picture.find_first_not_of(picture.front()));
    const std::optional<CString> part = FormatRun(date, run, calendar, names);
    if (!part) return std::nullopt;
    text += *part;
    picture.remove_prefix(run.size());
  }
  return text;
}

}  // namespace dictdriver::platform
