#include "formula/core/ole_date.h"

#include <cmath>

#include "platform/civil_time.h"
#include "platform/date_parser.h"

namespace dictdriver {
namespace {

// The automation date -1.25 lies 0.75 days before day 0.
double ToLinearDays(double date) { return date < 0 ? 2 * std::ceil(date) - date : date; }
double FromLinearDays(double days) { return days < 0 ? 2 * std::floor(days) - days : days; }

}  // namespace

std::optional<FLOleDate> FLOleDate::Parse(TextView text, platform::LocaleId locale) {
  const std::optional<platform::ParsedDateTime> parsed = platform::ParseDateTime(text, locale);
  if (!parsed) return std::nullopt;
  FLOleDate date(parsed->ToOleDate());
  date.has_date_ = parsed->date.has_value();
  return date;
}

void FLOleDate::AddDays(double days) { value_ = FromLinearDays(ToLinearDays(value_) + days); }

DayNumber FLOleDate::GetDayNumber() const {
  const std::optional<platform::CivilTime> time = platform::FromOleDate(value_);
  return time && has_date_ ? DateToJulianDay(time->date.year, time->date.month, time->date.day) : kNoDate;
}

SecondsOfDay FLOleDate::GetTimeOfDay() const {
  const std::optional<platform::CivilTime> time = platform::FromOleDate(value_);
  return time ? time->SecondsOfDay() : kNoTime;
}

}  // namespace dictdriver
