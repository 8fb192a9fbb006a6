#include <gtest/gtest.h>

#include "tests/formula/functions/cases.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver {
namespace {

// A program of its own, because a process lists the calendars of its locale only once.
TEST(GregorianCalendars, WriteInTheirOwnLanguageWhereTheLocaleOffersThem) {
  const kit::ScopedLocale arabic("ar_JO");
  // The user's own Arabic names, those of another Arabic locale, English and French.
  const char* const own = R"("السبت 2003-شباط-01")";
  const std::pair<uint32_t, const char*> cases[] = {
      {1, own},
      {2, R"("Saturday 2003-February-01")"},
      {9, R"("samedi 2003-février-01")"},
      {10, R"("السبت 2003-فبراير-01")"},
      {11, R"("Saturday 2003-February-01")"},
      {12, R"("samedi 2003-février-01")"},
      {3, own},
      {99, own},
  };
  for (const auto& [calendar, text] : cases) {
    SCOPED_TRACE(calendar);
    FLFormatOptions options;
    options.date = {.year = FLNameStyle::kLong,
                    .month = FLMonthStyle::kLong,
                    .calendar = calendar,
                    .day_of_week = FLNameStyle::kLong,
                    .day_of_week_separator = u" "};
    ExpectCases(options, {{"ToText(CDate(2003, 2, 1))", text}});
  }
}

}  // namespace
}  // namespace dictdriver
