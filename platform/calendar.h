// The calendars in which a date can be shown.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/civil_time.h"
#include "platform/locale.h"
#include "platform/text.h"

namespace dictdriver::platform {

enum class CalendarId : uint32_t {
  kGregorian = 1,
  kGregorianUs = 2,
  kJapanese = 3,
  kTaiwan = 4,
  kKorean = 5,
  kHijri = 6,
  kThai = 7,
  kHebrew = 8,
  kGregorianFrench = 9,
  kGregorianArabic = 10,
  kGregorianTransliteratedEnglish = 11,
  kGregorianTransliteratedFrench = 12,
};

struct CalendarInfo {
  CalendarId id;
  CString name;
};

// The calendars that the user's locale offers, kGregorian first: the regional ones in use where it is, and in
// an Arabic locale the Gregorian ones that write in English, French or Arabic.
std::vector<CalendarInfo> UserCalendars();

// `date` in another calendar. The picture's runs of g (era), y, M and d (ddd and dddd are the weekday) are
// replaced and everything else is copied. Nothing when the date does not exist.
std::optional<CString> FormatCalendarDate(CivilDate date, TextView picture, CalendarId calendar,
                                          LocaleId locale);

}  // namespace dictdriver::platform
