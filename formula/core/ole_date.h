#pragma once

#include <optional>

#include "platform/locale.h"
#include "platform/text.h"
#include "tolib/dates.h"

namespace dictdriver {

// An automation date, as the day number and the seconds that formulas work with.
class FLOleDate {
 public:
  // Days after 1899-12-30. The time of day counts away from zero, also before that day.
  explicit FLOleDate(double value = 0) : value_(value) {}

  // Nothing when the text is neither a date nor a time.
  static std::optional<FLOleDate> Parse(TextView text, platform::LocaleId locale);

  // Counts linearly, across 1899-12-30 too.
  void AddDays(double days);

  // kNoDate outside the years 100 to 9999, and when the parsed text gave only a time.
  DayNumber GetDayNumber() const;
  // kNoTime outside those years.
  SecondsOfDay GetTimeOfDay() const;

 private:
  double value_;
  bool has_date_ = true;
};

}  // namespace dictdriver
