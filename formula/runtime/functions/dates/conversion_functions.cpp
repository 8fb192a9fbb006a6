// CDate, CTime and CDateTime, and the tests whether they would succeed.

#include <cmath>

#include "formula/core/ole_date.h"
#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/dates/calendar_fields.h"
#include "tolib/result.h"

namespace dictdriver {
namespace {

using enum FLValueTag;

// Days since 1899-12-30, rounded to the second. Unlike an automation date it counts linearly below zero.
DateTimePair MomentOfSerial(double days) {
  // An infinity or a NaN becomes a null moment, not an error. It has to be caught here, since
  // lround has no defined result for it.
  if (!std::isfinite(days)) return {kNoDate, kNoTime};
  // The floor keeps the fraction from 0 up to 1 for negative numbers as well: -0.25 is day -1 and
  // 0.75 of a day, so 18:00 on the day before day 0.
  const double whole_days = std::floor(days);
  const auto seconds = static_cast<int32_t>(std::lround((days - whole_days) * kSecondsPerDay));
  // Rounding can reach a full day. A fraction of 0.999999 rounds to 86400 seconds, which becomes
  // one more day and 0 seconds.
  const int carried_days = seconds / kSecondsPerDay;
  return {FLOleDate(whole_days + carried_days).GetDayNumber(), seconds % kSecondsPerDay};
}

// A missing date is null and a missing time midnight.
std::optional<DateTimePair> MomentOfText(TextView text) {
  const std::optional<FLOleDate> date = FLOleDate::Parse(text, platform::LocaleId::kUser);
  if (!date) return std::nullopt;
  return DateTimePair{date->GetDayNumber(), date->GetTimeOfDay()};
}

// Three whole numbers from the argument `first` on.
template <typename Fields>
std::optional<Fields> GetFields(const FLCall& call, size_t first) {
  const auto large = call.GetIntegerArg(first);
  const auto middle = call.GetIntegerArg(first + 1);
  const auto small = call.GetIntegerArg(first + 2);
  if (!large || !middle || !small) return std::nullopt;
  // The braces fill the members in order, so Fields has to declare its largest unit first.
  return Fields{*large, *middle, *small};
}

// Unlike DateSerial, nothing rolls over here: a month of 13 is an error. Three zeros give the null
// date.
bool DateOfFields(FLCall& call) {
  const auto fields = GetFields<CalendarDate>(call, 0);
  if (!fields) return call.RaiseError(FLRuntimeError::kYearOutOfRange);
  const CSResult<DayNumber> day = CheckedDate(*fields);
  return day ? call.ReturnDate(*day) : call.RaiseError(day.code());
}

bool TimeOfFields(FLCall& call) {
  const auto fields = GetFields<TimeOfDay>(call, 0);
  if (!fields) return call.RaiseError(FLRuntimeError::kNumericOverflow);
  const CSResult<SecondsOfDay> seconds = CheckedTime(*fields);
  return seconds ? call.ReturnTime(*seconds) : call.RaiseError(seconds.code());
}

bool DateTimeOfFields(FLCall& call) {
  const auto date = GetFields<CalendarDate>(call, 0);
  // With only the three date numbers the time is midnight. A fourth argument means that the hour,
  // minute and second are read from arguments 3 to 5.
  const auto time = call.Has(3) ? GetFields<TimeOfDay>(call, 3) : TimeOfDay{};
  if (!date || !time) return call.RaiseError(FLRuntimeError::kYearOutOfRange);

  // The time is checked before the date, so when both are bad the error names the part of the
  // time.
  const CSResult<SecondsOfDay> seconds = CheckedTime(*time);
  if (!seconds) return call.RaiseError(seconds.code());
  const CSResult<DayNumber> day = CheckedDate(*date);
  if (!day) return call.RaiseError(day.code());
  // The null date is accepted only together with midnight, so six zeros pass but 0, 0, 0, 12, 0, 0
  // does not.
  if (*day == kNoDate && *seconds != 0) return call.RaiseError(FLRuntimeError::kYearOutOfRange);
  return call.ReturnDateTime({*day, *seconds});
}

bool CDate(FLCall& call) {
  if (call.Has(1)) return DateOfFields(call);
  switch (call[0].tag()) {
    // The floor drops the time of day and sends a negative number to the earlier day, as
    // MomentOfSerial does: -0.5 falls on day -1.
    case kNumber: return call.ReturnDate(FLOleDate(std::floor(call.GetPlainArg(0))).GetDayNumber());
    case kDateTime: return call.ReturnDate(call[0].day());
    case kString: {
      const auto moment = MomentOfText(call[0].text());
      return moment ? call.ReturnDate(moment->day) : call.RaiseError(FLRuntimeError::kBadDateFormat);
    }
    default: return call.RaiseTypeError();
  }
}

bool CTime(FLCall& call) {
  if (call.Has(1)) return TimeOfFields(call);
  switch (call[0].tag()) {
    // Only the fraction matters: 1.75 and 0.75 both give 18:00.
    case kNumber: return call.ReturnTime(MomentOfSerial(call.GetPlainArg(0)).seconds);
    case kDateTime: return call.ReturnTime(call[0].seconds());
    case kString: {
      const auto moment = MomentOfText(call[0].text());
      return moment ? call.ReturnTime(moment->seconds) : call.RaiseError(FLRuntimeError::kBadTimeFormat);
    }
    default: return call.RaiseTypeError();
  }
}

bool CDateTime(FLCall& call) {
  // The longest form is tested first, because a call with three or more arguments also has an
  // argument 1 and would otherwise be taken for a date and a time.
  if (call.Has(2)) return DateTimeOfFields(call);
  if (call.Has(1)) return call.ReturnDateTime({call.GetDateArg(0), call.GetTimeArg(1)});
  switch (call[0].tag()) {
    case kNumber: return call.ReturnDateTime(MomentOfSerial(call.GetPlainArg(0)));
    // A date alone gets midnight, not a null time.
    case kDate: return call.ReturnDateTime({call[0].day(), 0});
    case kString: {
      const auto moment = MomentOfText(call[0].text());
      return moment ? call.ReturnDateTime(*moment) : call.RaiseError(FLRuntimeError::kBadDateTimeFormat);
    }
    default: return call.RaiseTypeError();
  }
}

// The three conversions accept the same texts, since each drops the half that it does not want.
bool IsConvertible(FLCall& call) {
  switch (call[0].tag()) {
    case kNumber:
    case kDate:
    case kTime:
    case kDateTime: return call.ReturnBoolean(true);
    // Text is the one type whose answer depends on the value. Text that cannot be read gives false
    // here, where the conversions raise an error.
    case kString: return call.ReturnBoolean(MomentOfText(call[0].text()).has_value());
    default: return call.RaiseTypeError();
  }
}

// The three tests share one body, so a change to it alters all of them.
constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kCDate, CDate},          {FLFunctionId::kCTime, CTime},
    {FLFunctionId::kCDateTime, CDateTime},  {FLFunctionId::kIsDate, IsConvertible},
    {FLFunctionId::kIsTime, IsConvertible}, {FLFunctionId::kIsDateTime, IsConvertible},
};

}  // namespace

FLFunctionFamily DateConversionFunctions() { return kFunctions; }

}  // namespace dictdriver
