#include <gtest/gtest.h>

#include "tests/formula/functions/cases.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver {
namespace {

// A program of its own, because a process lists the calendars of its locale only once.
TEST(EraCalendar, WritesTheYearOfTheEra) {
  const kit::ScopedLocale japanese("ja_JP");
  FLFormatOptions options;
  options.date = {.era = FLNameStyle::kShort, .month = FLMonthStyle::kNumeric, .calendar = 3};
  ExpectCases(options, {
                           {"ToText(CDate(2003, 2, 1))", R"("平成15-2-01")"},
                       });
}

}  // namespace
}  // namespace dictdriver
