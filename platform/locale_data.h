// What the platform takes from ICU for one locale. Private to the platform library.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/collation.h"
#include "platform/locale.h"
#include "platform/process_wide.h"
#include "platform/text.h"

namespace dictdriver::platform {

struct LocaleTexts {
  // By NameLength.
  std::array<std::array<CString, 12>, 2> months;
  std::array<std::array<CString, 7>, 2> weekdays;
  CString decimal_separator;
  CString thousands_separator;
  CString currency_symbol;
  CString am;
  CString pm;
  CString date_pattern;  // in ICU's notation, with the year in full
  CString time_pattern;
  int first_day_of_week = 1;
  int days_in_first_week = 1;
};

// Lasts as long as the process. Each half is loaded on first use, from any thread.
class LocaleData {
 public:
  static const LocaleData& Of(LocaleId id);
  static void SetUser(std::string_view name);

  explicit LocaleData(const std::string& name) : locale_(name.c_str()) {}

  const icu::Locale& locale() const { return locale_; }
  const LocaleTexts& texts() const;
  const icu::Collator& collator(Case letter_case) const;
  std::optional<CString> FormatGregorian(const CivilTime& time, TextView pattern) const;

 private:
  icu::Locale locale_;
  mutable Once texts_loaded_;
  mutable LocaleTexts texts_;
  mutable Once collators_loaded_;
  mutable std::array<std::unique_ptr<icu::Collator>, 2> collators_;  // by Case
};

inline CString FromIcu(const icu::UnicodeString& text) {
  return CString(text.getBuffer(), static_cast<size_t>(text.length()));
}

// Borrows `text`.
inline icu::UnicodeString ToIcu(TextView text) {
  return {/*isTerminated=*/false, text.data(), static_cast<int32_t>(text.size())};
}

// ICU falls back to its root data for any locale, so only exhausted memory makes it fail.
inline void CheckIcu(UErrorCode status) {
  if (U_FAILURE(status)) throw std::bad_alloc();
}

// `time` through an ICU pattern, in the calendar that `locale` names. Nothing for a time that does not exist.
std::optional<CString> FormatWithPattern(const CivilTime& time, TextView pattern, const icu::Locale& locale);

}  // namespace dictdriver::platform
