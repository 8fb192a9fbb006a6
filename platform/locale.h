// What a locale calls things, and how it writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/civil_time.h"
#include "platform/text.h"

namespace dictdriver::platform {

// A locale by its number. Any number is allowed; one that is not known gives US English.
enum class LocaleId : uint32_t { kUser = 0x400, kUsEnglish = 0x409 };

// Such as "de_DE". It comes from LC_ALL, else LANG; "C" and "POSIX" mean US English.
std::string UserLocaleName();

// Overrides the environment; an empty name has it read again. Not while another thread uses the platform.
void SetUserLocale(std::string_view name);

// The number behind LocaleId::kUser.
LocaleId UserLocaleId();

enum class NameLength : bool { kAbbreviated, kFull };

// `month` is 1 for January and `weekday` 1 for Sunday. Empty outside those ranges.
CString MonthName(int month, NameLength length, LocaleId locale = LocaleId::kUser);
CString WeekdayName(int weekday, NameLength length, LocaleId locale = LocaleId::kUser);

CString DecimalSeparator(LocaleId locale = LocaleId::kUser);
CString ThousandsSeparator(LocaleId locale = LocaleId::kUser);
CString CurrencySymbol(LocaleId locale = LocaleId::kUser);
CString AmDesignator(LocaleId locale = LocaleId::kUser);
CString PmDesignator(LocaleId locale = LocaleId::kUser);

// Three upper-case letters.
CString LanguageAbbreviation(LocaleId locale = LocaleId::kUser);

// 1 for Sunday to 7 for Saturday.
int FirstDayOfWeek(LocaleId locale = LocaleId::kUser);

enum class FirstWeekRule { kHoldsJanuaryFirst, kFirstFullWeek, kFirstFourDays };
FirstWeekRule FirstWeekOfYear(LocaleId locale = LocaleId::kUser);

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };
DateOrder ShortDateOrder(LocaleId locale = LocaleId::kUser);

// "2/28/2024" and "1:05:00 PM" in US English. Empty for a date or time that does not exist.
CString ShortDateText(CivilDate date, LocaleId locale = LocaleId::kUser);
CString TimeText(int hour, int minute, int second, LocaleId locale = LocaleId::kUser);

}  // namespace dictdriver::platform
