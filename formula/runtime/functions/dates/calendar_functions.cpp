// Taking dates and times apart, naming their parts, and counting in them.

#include <cmath>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/dates/date_interval.h"
#include "formula/runtime/functions/dates/months.h"
#include "platform/locale.h"

namespace dictdriver {
namespace {

constexpr int kUseSystem = 0;
constexpr int kSunday = 1;

// A weekday argument runs from 0 to 7: 0 asks for the system's first day, 1 is Sunday, and a
// missing argument means Sunday too.
std::optional<int> GetFirstDayOfWeekArg(const FLCall& call, size_t index) {
  if (!call.Has(index)) return kSunday;
  const std::optional<int> weekday = call.GetIntegerArg(index, kUseSystem, kDaysPerWeek);
  // An empty optional equals no number, so a weekday out of range passes through as nothing and
  // the caller raises the argument error.
  return weekday == kUseSystem ? platform::FirstDayOfWeek() : weekday;
}

FirstWeek GetLocaleFirstWeekOfYear() {
  switch (platform::FirstWeekOfYear()) {
    case platform::FirstWeekRule::kFirstFullWeek: return FirstWeek::kFirstFullWeek;
    case platform::FirstWeekRule::kFirstFourDays: return FirstWeek::kFirstFourDays;
    default: return FirstWeek::kHoldsJanuaryFirst;
  }
}

std::optional<FirstWeek> GetFirstWeekOfYearArg(const FLCall& call, size_t index) {
  if (!call.Has(index)) return FirstWeek::kHoldsJanuaryFirst;
  const std::optional<int> rule =
      call.GetIntegerArg(index, kUseSystem, static_cast<int>(FirstWeek::kFirstFullWeek));
  // Must come before the dereference below. The argument's numbers are the values of FirstWeek
  // itself, with kFirstFullWeek as the highest, so the two have to change together.
  if (!rule) return std::nullopt;
  return rule == kUseSystem ? GetLocaleFirstWeekOfYear() : static_cast<FirstWeek>(*rule);
}

platform::NameLength GetNameLengthArg(const FLCall& call, size_t index) {
  return call.Has(index) && call.GetBooleanArg(index) ? platform::NameLength::kAbbreviated
                                                      : platform::NameLength::kFull;
}

template <DateInterval kPart>
bool PartOfDate(FLCall& call) {
  // A null date gives 0 for its year, month or day, not an error.
  return call.ReturnPlain(GetDatePart(kPart, {call.GetDateArg(0), kNoTime}));
}

template <DateInterval kPart>
bool PartOfTime(FLCall& call) {
  // The date can stay null because GetDatePart reads only the seconds for an hour, minute or
  // second.
  return call.ReturnPlain(GetDatePart(kPart, {kNoDate, call.GetTimeArg(0)}));
}

bool Weekday(FLCall& call) {
  const auto first_weekday = GetFirstDayOfWeekArg(call, 1);
  if (!first_weekday) return call.RaiseArgumentError(u"Weekday/DayOfWeek", 1);
  // The answer is 1 for the chosen first day itself. With Monday (2) as the first day, a Sunday is
  // 7.
  return call.ReturnPlain(GetDatePart(DateInterval::kWeekday, {call.GetDateArg(0), kNoTime}, *first_weekday));
}

bool MonthName(FLCall& call) {
  const auto month = call.GetIntegerArg(0, 1, kMonthsPerYear);
  if (!month) return call.RaiseError(FLRuntimeError::kMonthOutOfRange);
  return call.ReturnString(platform::MonthName(*month, GetNameLengthArg(call, 1)));
}

bool WeekdayName(FLCall& call) {
  constexpr TextView kName = u"WeekdayName";
  const auto position = call.GetIntegerArg(0, 1, kDaysPerWeek);
  if (!position) return call.RaiseArgumentError(kName, 0);
  const auto first_weekday = GetFirstDayOfWeekArg(call, 2);
  if (!first_weekday) return call.RaiseArgumentError(kName, 2);
  // Turns a position in the chosen week into days after Sunday, since the platform's names are
  // asked for with Sunday as 1. With Monday (2) first, position 7 gives (2 - 1 + 7 - 1) % 7 = 0,
  // which is Sunday.
  const int days_after_sunday = (*first_weekday - kSunday + *position - 1) % kDaysPerWeek;
  return call.ReturnString(platform::WeekdayName(kSunday + days_after_sunday, GetNameLengthArg(call, 1)));
}

bool DatePart(FLCall& call) {
  constexpr TextView kName = u"DatePart";
  // The weekday and the week rule are checked before the interval code, and even when the interval
  // makes no use of them. With several bad arguments the error therefore names the weekday first.
  const auto first_weekday = GetFirstDayOfWeekArg(call, 2);
  if (!first_weekday) return call.RaiseArgumentError(kName, 2);
  const auto first_week = GetFirstWeekOfYearArg(call, 3);
  if (!first_week) return call.RaiseArgumentError(kName, 3);
  const auto interval = ParseDateInterval(call.GetStringArg(0));
  if (!interval) return call.RaiseArgumentError(kName, 0);
  return call.ReturnPlain(GetDatePart(*interval, call.GetDateTimeArg(1), *first_weekday, *first_week));
}

bool DateDiff(FLCall& call) {
  constexpr TextView kName = u"DateDiff";
  const auto first_weekday = GetFirstDayOfWeekArg(call, 3);
  if (!first_weekday) return call.RaiseArgumentError(kName, 3);
  const auto interval = ParseDateInterval(call.GetStringArg(0));
  if (!interval) return call.RaiseArgumentError(kName, 0);
  // The result is negative when the second moment is earlier than the first, and 0 when one of
  // them lacks a date that the interval needs.
  return call.ReturnPlain(
      CountDateIntervals(*interval, call.GetDateTimeArg(1), call.GetDateTimeArg(2), *first_weekday));
}

// The argument error has the year as its cause.
bool RaiseCountError(FLCall& call, TextView function_name, size_t index) {
  call.RaiseError(FLRuntimeError::kYearOutOfRange);
  return call.RaiseArgumentError(function_name, index);
}

bool DateAdd(FLCall& call) {
  constexpr TextView kName = u"DateAdd";
  const auto interval = ParseDateInterval(call.GetStringArg(0));
  if (!interval) return call.RaiseArgumentError(kName, 0);
  // A fraction in the count is cut towards zero, so 1.9 days add one day and -1.9 take one away.
  const auto moment = AddDateInterval(*interval, call.GetPlainArg(1), call.GetDateTimeArg(2));
  return moment ? call.ReturnDateTime(*moment) : RaiseCountError(call, kName, 1);
}

// Starts at January 1 of the year and adds the months and then the days, so numbers beyond the
// calendar roll over instead of failing. 2024, 14, 0 goes 13 months on to 2025-02-01 and one day
// back to 2025-01-31.
bool DateSerial(FLCall& call) {
  constexpr TextView kName = u"DateSerial";
  // Each number is cut before 1 is taken from it. A month of 0.5 counts as 0 and so means December
  // of the year before; taking 1 first would leave -0.5, which is cut to 0 and means January.
  const auto whole = [&](size_t index) { return std::trunc(call.GetPlainArg(index)); };
  // The year alone has to be in range by itself, and it is checked before the cast to int below.
  if (!IsFormulaYear(whole(0))) return call.RaiseError(FLRuntimeError::kYearOutOfRange);

  const DayNumber new_year = DateToJulianDay(static_cast<int>(whole(0)), 1, 1);
  const auto month = AddDateIntervalToDate(DateInterval::kMonth, whole(1) - 1, new_year);
  if (!month) return RaiseCountError(call, kName, 1);
  const auto date = AddDateIntervalToDate(DateInterval::kDay, whole(2) - 1, *month);
  return date ? call.ReturnDate(*date) : RaiseCountError(call, kName, 2);
}

bool TimeSerial(FLCall& call) {
  constexpr DateInterval kUnits[] = {DateInterval::kHour, DateInterval::kMinute, DateInterval::kSecond};
  // Midnight without a date makes each step wrap around the clock: 25 hours give 1:00, and -1
  // minute then gives 0:59. The seconds must be 0 and not kNoTime, because AddDateInterval returns
  // a moment without date and time unchanged.
  std::optional<DateTimePair> moment = DateTimePair{kNoDate, 0};
  for (size_t i = 0; i < std::size(kUnits); ++i) {
    moment = AddDateInterval(kUnits[i], call.GetPlainArg(i), *moment);
    if (!moment) return call.RaiseArgumentError(u"TimeSerial", i);
  }
  return call.ReturnTime(moment->seconds);
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kYear, PartOfDate<DateInterval::kYear>},
    {FLFunctionId::kMonth, PartOfDate<DateInterval::kMonth>},
    {FLFunctionId::kDay, PartOfDate<DateInterval::kDay>},
    {FLFunctionId::kHour, PartOfTime<DateInterval::kHour>},
    {FLFunctionId::kMinute, PartOfTime<DateInterval::kMinute>},
    {FLFunctionId::kSecond, PartOfTime<DateInterval::kSecond>},
    {FLFunctionId::kDayOfWeek, Weekday},
    {FLFunctionId::kMonthName, MonthName},
    {FLFunctionId::kWeekdayName, WeekdayName},
    {FLFunctionId::kDatePart, DatePart},
    {FLFunctionId::kDateDiff, DateDiff},
    {FLFunctionId::kDateAdd, DateAdd},
    {FLFunctionId::kDateSerial, DateSerial},
    {FLFunctionId::kTimeSerial, TimeSerial},
};

}  // namespace

FLFunctionFamily CalendarFunctions() { return kFunctions; }

}  // namespace dictdriver
