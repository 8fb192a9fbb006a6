/*
 * Answers questions about a locale from the data that LocaleData holds for it. Each call looks the
 * locale up again, so a change of the user's locale shows at the next call. The short date's text
 * and the order of its parts come from the same pattern, so they agree.
 */
#include "platform/locale.h"

#include "platform/locale_data.h"
#include "platform/unicode.h"

namespace dictdriver::platform {
namespace {

const LocaleTexts& TextsOf(LocaleId locale) { return LocaleData::Of(locale).texts(); }

// Numbers begin at 1 and the array at 0, so month 3 reads names[2], while 0 and 13 give an empty
// text. std::ssize is signed, which keeps the comparison right for negative numbers.
template <typename Names>
CString NameAt(const Names& by_length, int number, NameLength length) {
  const auto& names = by_length[static_cast<size_t>(length)];
  return number >= 1 && number <= std::ssize(names) ? names[number - 1] : CString();
}

}  // namespace

std::string UserLocaleName() { return LocaleData::Of(LocaleId::kUser).locale().getName(); }

void SetUserLocale(std::string_view name) { LocaleData::SetUser(name); }

LocaleId UserLocaleId() {
  const uint32_t id = LocaleData::Of(LocaleId::kUser).locale().getLCID();
  // ICU answers 0 for a locale that has no number.
  return id != 0 ? LocaleId{id} : LocaleId::kUsEnglish;
}

CString MonthName(int month, NameLength length, LocaleId locale) {
  return NameAt(TextsOf(locale).months, month, length);
}

CString WeekdayName(int weekday, NameLength length, LocaleId locale) {
  return NameAt(TextsOf(locale).weekdays, weekday, length);
}

CString DecimalSeparator(LocaleId locale) { return TextsOf(locale).decimal_separator; }
CString ThousandsSeparator(LocaleId locale) { return TextsOf(locale).thousands_separator; }
CString CurrencySymbol(LocaleId locale) { return TextsOf(locale).currency_symbol; }
CString AmDesignator(LocaleId locale) { return TextsOf(locale).am; }
CString PmDesignator(LocaleId locale) { return TextsOf(locale).pm; }

CString LanguageAbbreviation(LocaleId locale) {
  const icu::Locale& data = LocaleData::Of(locale).locale();
  const std::string_view language = data.getISO3Language();
  // ICU has "eng" for English of every country. Only US English becomes "ENU"; British English
  // gives "ENG" and German "DEU".
  if (language.empty() || data == icu::Locale::getUS()) return u"ENU";
  return ToUpper(FromUtf8(language));
}

int FirstDayOfWeek(LocaleId locale) { return TextsOf(locale).first_day_of_week; }

FirstWeekRule FirstWeekOfYear(LocaleId locale) {
  switch (TextsOf(locale).days_in_first_week) {
    case 7: return FirstWeekRule::kFirstFullWeek;
    case 4: return FirstWeekRule::kFirstFourDays;
    // Anything but 7 and 4 counts as the week that holds January 1.
    default: return FirstWeekRule::kHoldsJanuaryFirst;
  }
}

// Compares where each letter first stands. In "dd.MM.y" the day at 0 comes before the month at 3,
// and the year at 6 after it, which makes day, month, year.
DateOrder ShortDateOrder(LocaleId locale) {
  const CString& pattern = TextsOf(locale).date_pattern;
  const size_t month = pattern.find(u'M');
  if (pattern.find(u'y') < month) return DateOrder::kYearMonthDay;
  return pattern.find(u'd') < month ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
}

CString ShortDateText(CivilDate date, LocaleId locale) {
  const LocaleData& data = LocaleData::Of(locale);
  return data.FormatGregorian({date}, data.texts().date_pattern).value_or(CString());
}

CString TimeText(int hour, int minute, int second, LocaleId locale) {
  // The formatter takes a whole date and time, but the time pattern shows nothing of the date.
  constexpr CivilDate kAnyDate{2000, 1, 1};
  const LocaleData& data = LocaleData::Of(locale);
  return data.FormatGregorian({kAnyDate, hour, minute, second}, data.texts().time_pattern)
      .value_or(CString());
}

}  // namespace dictdriver::platform
