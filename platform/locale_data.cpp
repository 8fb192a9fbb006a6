/*
 * Finds the locale for an id and loads from ICU what the platform needs of it. An id becomes a
 * plain name, and the name selects a LocaleData in a process-wide map that never drops an entry,
 * so references to it stay good. Texts and collators are loaded separately, when first asked for.
 * The texts and FormatGregorian use the locale with the Gregorian calendar and Latin digits, while
 * the collators use it unchanged. The user's locale is a cached pointer; null means that the
 * environment is still to be read.
 */
#include "platform/locale_data.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include "platform/process_wide.h"

namespace dictdriver::platform {
namespace {

constexpr char kUsEnglishName[] = "en_US";

// "de_DE.UTF-8@euro" is "de_DE".
std::string PlainLocaleName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  return name.empty() || name == "C" || name == "POSIX" ? kUsEnglishName : std::string(name);
}

std::string NameFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LANG"}) {
    // An empty variable counts as unset, but "C" ends the search: LC_ALL=C gives US English even
    // when LANG is de_DE.
    if (const char* value = std::getenv(variable); value && *value) return PlainLocaleName(value);
  }
  return kUsEnglishName;
}

std::string NameOfId(LocaleId id) {
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  // The last byte is held back, so that the zeroed buffer still ends the name when ICU fills all
  // the rest.
  uloc_getLocaleForLCID(static_cast<uint32_t>(id), name, sizeof name - 1, &status);
  return U_SUCCESS(status) && std::string_view(name) != "root" ? PlainLocaleName(name) : kUsEnglishName;
}

struct Locales {
  const LocaleData& Named(const std::string& name) {
    const std::lock_guard lock(mutex);
    // A map does not move its entries, so the reference outlives the lock and later insertions.
    // The LocaleData is built in place, and only for a new name.
    return by_name.try_emplace(name, name).first->second;
  }

  std::mutex mutex;
  std::map<std::string, LocaleData> by_name;
  std::atomic<const LocaleData*> user = nullptr;
};

// ICU writes a narrow no-break space before "PM" and between thousands; code pages have no such character.
CString Plain(const icu::UnicodeString& text, char16_t space = u' ') {
  CString result = FromIcu(text);
  std::replace(result.begin(), result.end(), u'\u202F', space);
  return result;
}

// Reduces the year to a single "y", which ICU writes in full: "M/d/yy" becomes "M/d/y" and gives
// 2024, not 24. "yyyy" has to go first, since replacing "yy" alone would leave "yy" of it, a year
// of two digits.
CString PatternOf(std::unique_ptr<icu::DateFormat> format) {
  const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
  if (!simple) throw std::bad_alloc();
  icu::UnicodeString pattern;
  return Plain(simple->toPattern(pattern).findAndReplace(u"yyyy", u"y").findAndReplace(u"yy", u"y"));
}

// Without these keywords a locale brings its own habits: in Thailand's Buddhist calendar the year
// 2024 is 2567. The parameter is a copy, so the caller's locale keeps its calendar.
icu::Locale WithGregorianCalendar(icu::Locale locale) {
  UErrorCode status = U_ZERO_ERROR;
  locale.setKeywordValue("calendar", "gregorian", status);
  locale.setKeywordValue("numbers", "latn", status);
  return locale;
}

LocaleTexts LoadTexts(const icu::Locale& locale) {
  using Dates = icu::DateFormatSymbols;
  using Numbers = icu::DecimalFormatSymbols;
  // ICU does nothing once the status holds a failure, so one check after the three constructors is
  // enough.
  UErrorCode status = U_ZERO_ERROR;
  const Dates dates(locale, status);
  const Numbers numbers(locale, status);
  // Only its week rules are read, so the time zone does not matter.
  const icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), locale, status);
  CheckIcu(status);

  LocaleTexts texts;
  int32_t count = 0;
  for (const NameLength length : {NameLength::kAbbreviated, NameLength::kFull}) {
    const auto width = length == NameLength::kFull ? Dates::WIDE : Dates::ABBREVIATED;
    auto& months = texts.months[static_cast<size_t>(length)];
    auto& weekdays = texts.weekdays[static_cast<size_t>(length)];
    // The standalone form is the one for a name on its own; some languages inflect a month's name
    // inside a date.
    const icu::UnicodeString* names = dates.getMonths(count, Dates::STANDALONE, width);
    std::transform(names, names + months.size(), months.begin(), FromIcu);
    // ICU leaves entry 0 of this array unused and has Sunday at 1. Starting there puts Sunday at
    // index 0, where NameAt looks for weekday 1.
    names = dates.getWeekdays(count, Dates::STANDALONE, width) + UCAL_SUNDAY;
    std::transform(names, names + weekdays.size(), weekdays.begin(), FromIcu);
  }
  texts.am = Plain(dates.getAmPmStrings(count)[UCAL_AM]);
  texts.pm = Plain(dates.getAmPmStrings(count)[UCAL_PM]);
  texts.decimal_separator = FromIcu(numbers.getSymbol(Numbers::kDecimalSeparatorSymbol));
  // A narrow no-break space becomes the ordinary no-break space, so that a number still does not
  // break across lines.
  texts.thousands_separator = Plain(numbers.getSymbol(Numbers::kGroupingSeparatorSymbol), u'\u00A0');
  texts.currency_symbol = FromIcu(numbers.getSymbol(Numbers::kCurrencySymbol));
  using Format = icu::DateFormat;
  texts.date_pattern = PatternOf(std::unique_ptr<Format>(Format::createDateInstance(Format::kShort, locale)));
  texts.time_pattern =
      PatternOf(std::unique_ptr<Format>(Format::createTimeInstance(Format::kMedium, locale)));
  texts.first_day_of_week = calendar.getFirstDayOfWeek(status);
  texts.days_in_first_week = calendar.getMinimalDaysInFirstWeek();
  return texts;
}

}  // namespace

const LocaleData& LocaleData::Of(LocaleId id) {
  auto& locales = ProcessWide<Locales>();
  if (id != LocaleId::kUser) return locales.Named(NameOfId(id));
  // Read once, so that the pointer tested is the one returned. Threads that find null together get
  // the same entry from the map, as long as the environment stays the same.
  const LocaleData* user = locales.user;
  if (!user) locales.user = user = &locales.Named(NameFromEnvironment());
  return *user;
}

void LocaleData::SetUser(std::string_view name) {
  auto& locales = ProcessWide<Locales>();
  locales.user = name.empty() ? nullptr : &locales.Named(PlainLocaleName(name));
}

const LocaleTexts& LocaleData::texts() const {
  texts_loaded_.Run([this] { texts_ = LoadTexts(WithGregorianCalendar(locale_)); });
  return texts_;
}

const icu::Collator& LocaleData::collator(Case letter_case) const {
  collators_loaded_.Run([this] {
    for (const Case mode : {Case::kIgnore, Case::kRespect}) {
      UErrorCode status = U_ZERO_ERROR;
      auto& collator = collators_[static_cast<size_t>(mode)];
      collator.reset(icu::Collator::createInstance(locale_, status));
      CheckIcu(status);
      // Secondary strength ignores case but not accents: "a" equals "A" and differs from "á".
      // Tertiary strength tells case apart as well.
      collator->setStrength(mode == Case::kIgnore ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    }
  });
  return *collators_[static_cast<size_t>(letter_case)];
}

std::optional<CString> FormatWithPattern(const CivilTime& time, TextView pattern, const icu::Locale& locale) {
  constexpr double kOleDayOfUnixEpoch = 25569;
  // Serves only as the check that the time exists. The day and the seconds are added up separately
  // below, so no fraction of a day has to be turned back into seconds.
  if (!ToOleDate(time)) return std::nullopt;
  // Days since 1970: February 28, 2024 is OLE day 45350, which gives 19781.
  const double days = OleDayFromDate(time.date).value_or(0) - kOleDayOfUnixEpoch;

  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(ToIcu(pattern), locale, status);
  const std::unique_ptr<icu::Calendar> calendar(
      icu::Calendar::createInstance(*icu::TimeZone::getGMT(), locale, status));
  if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
    // Keeps Gregorian rules for all dates. By default ICU changes to the Julian calendar before
    // October 15, 1582, and would write October 4 of that year as September 24.
    gregorian->setGregorianChange(std::numeric_limits<double>::lowest(), status);
  }
  if (U_FAILURE(status)) return std::nullopt;
  // This also brings GMT in place of the process's default time zone, which would shift the text
  // by the local offset.
  format.setCalendar(*calendar);
  icu::UnicodeString text;
  return FromIcu(format.format((days * kSecondsPerDay + time.SecondsOfDay()) * U_MILLIS_PER_SECOND, text));
}

std::optional<CString> LocaleData::FormatGregorian(const CivilTime& time, TextView pattern) const {
  return FormatWithPattern(time, pattern, WithGregorianCalendar(locale_));
}

}  // namespace dictdriver::platform
