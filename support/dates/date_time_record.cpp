#include "tolib/date_time_record.h"

#include <cmath>
#include <limits>

#include "platform/civil_time.h"
#include "platform/clock.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kNanosecondsPerMillisecond = 1'000'000;
constexpr uint32_t kNanosecondsPerHundredth = 10'000'000;
constexpr double kSecondsPerNanosecond = 1e-9;
// One less than would fit, for the day that rounding may add.
constexpr double kLastOleDay = std::numeric_limits<DayNumber>::max() - kOleEpochDay - 1;
constexpr double kFirstOleDay = std::numeric_limits<DayNumber>::min();

// Earlier days cross by year, month and day, since only one of the two calendars is Julian before 1582.
DayNumber DayFromOleDay(int32_t ole_day) {
  if (ole_day >= 0) return ole_day + kOleEpochDay;
  const std::optional<CalendarDate> date = platform::DateFromOleDay(ole_day);
  return date ? DateToJulianDay(date->year, date->month, date->day) : kNoDate;
}

double OleDayFromDay(DayNumber day) {
  if (day == kNoDate) return 0;
  if (static_cast<uint32_t>(day) >= kOleEpochDay) return static_cast<uint32_t>(day) - kOleEpochDay;
  return OleDayOfCalendarDate(JulianDayToDate(day)).value_or(0);
}

}  // namespace

DateTimeRecord DateTimeRecord::FromVariantDate(double ole_date) {
  double whole_days = 0;
  const double day_fraction = std::fabs(std::modf(ole_date, &whole_days));
  if (!(whole_days >= kFirstOleDay && whole_days <= kLastOleDay)) return {};

  double whole_seconds = 0;
  const double second_fraction = std::modf(day_fraction * kSecondsPerDay, &whole_seconds);
  const auto milliseconds = static_cast<uint32_t>(std::floor(second_fraction * kMillisecondsPerSecond + 0.5));
  const SecondsOfDay seconds =
      static_cast<SecondsOfDay>(whole_seconds) + (milliseconds == kMillisecondsPerSecond ? 1 : 0);
  const DayNumber day = DayFromOleDay(static_cast<int32_t>(whole_days));
  return {.day = day == kNoDate ? kNoDate : day + seconds / kSecondsPerDay,
          .seconds = seconds % kSecondsPerDay,
          .nanoseconds = milliseconds % kMillisecondsPerSecond * kNanosecondsPerMillisecond};
}

double DateTimeRecord::ToVariantDate() const {
  const double date = OleDayFromDay(day);
  if (seconds == kNoTime) return date;
  const double time = (seconds + nanoseconds * kSecondsPerNanosecond) / kSecondsPerDay;
  return date < 0 ? date - time : date + time;
}

DateTimeRecord DateTimeRecord::FromSystemTime(const platform::CivilTime& time) {
  DateTimeRecord record{.nanoseconds = time.millisecond * kNanosecondsPerMillisecond};
  record.SetDate(time.date);
  record.SetTime({time.hour, time.minute, time.second});
  return record;
}

platform::CivilTime DateTimeRecord::ToSystemTime() const {
  const TimeOfDay time = GetTime();
  return {GetDate(), time.hour, time.minute, time.second,
          static_cast<int>(nanoseconds / kNanosecondsPerMillisecond)};
}

void DateTimeRecord::SetNow() { *this = FromSystemTime(platform::GetClock().LocalNow()); }

CString FormatTimestampText(double ole_date) {
  const DateTimeRecord record = DateTimeRecord::FromVariantDate(ole_date);
  if (record.day == kNoDate) return {};
  const CalendarDate date = record.GetDate();
  const TimeOfDay time = record.GetTime();
  const auto two_digits = [](int64_t value) { return FormatInteger(value, true, 2); };
  return FormatInteger(date.year, true, 4) + u'/' + two_digits(date.month) + u'/' + two_digits(date.day) +
         u' ' + two_digits(time.hour) + u':' + two_digits(time.minute) + u':' + two_digits(time.second) +
         u'.' + two_digits(record.nanoseconds / kNanosecondsPerHundredth);
}

}  // namespace dictdriver
