// The functions that start from the host's "now": the print date and time, the date ranges around that day,
// and the business calendar.

#include <array>
#include <variant>
#include <vector>

#include "formula/core/host_environment.h"
#include "formula/core/scaled_number.h"
#include "formula/runtime/function_families.h"
#include "tolib/date_ranges.h"
#include "tolib/result.h"

namespace dictdriver {
namespace {

bool CurrentDate(FLCall& call) { return call.ReturnDate(call.environment().GetPrintDate()); }

bool CurrentTime(FLCall& call) { return call.ReturnTime(call.environment().GetPrintTime()); }

bool CurrentDateTime(FLCall& call) {
  return call.ReturnDateTime({call.environment().GetPrintDate(), call.environment().GetPrintTime()});
}

// The time as a plain number, in seconds since midnight: 1:00 gives 3600.
bool Timer(FLCall& call) { return call.ReturnPlain(call.environment().GetPrintTime()); }

// The value of the host's special field, which need not be the environment's print date. It may be null.
CSResult<DayNumber> ReadPrintDateField(FLHostEnvironment& environment) {
  FLHostObject* field = nullptr;
  if (const CSErrorCode code = environment.GetSpecialField(FLSpecialFieldCode::kPrintDate, field);
      Failed(code))
    return code;
  // A host without this field is not an error. The null date tells NextNBusinessDays to start from
  // today.
  if (!field) return kNoDate;
  RefPtr<FLHostValue> value;
  if (const CSErrorCode code = environment.GetCurrentValue(*field, value); Failed(code)) return code;
  FLHostData data;
  if (const CSErrorCode code = value ? value->GetValue(data) : CSErrorCode::kOk; Failed(code)) return code;
  // Only a value that holds a date and time counts, and its time is dropped. Any other kind reads
  // as no date.
  const auto* moment = std::get_if<DateTimePair>(&data);
  return moment ? moment->day : kNoDate;
}

bool RaiseCalendarError(FLCall& call, CSErrorCode answer, CSErrorCode meaning) {
  // A host that does not support the request is reported as such. Every other failure is replaced
  // by the error that the calling function chose.
  return call.RaiseError(answer == CSErrorCode::kNotSupported ? answer : meaning);
}

bool NextNBusinessDays(FLCall& call) {
  FLHostEnvironment& environment = call.environment();
  if (!environment.HasBusinessCalendar()) return call.RaiseError(FLRuntimeError::kNoBusinessCalendar);
  // A count beyond what an array holds is that error, however large.
  const std::optional<double> whole = ScaledToWhole(call.GetNumberArg(0));
  // Zero, negative counts and counts with no whole value share one error. The upper bound is
  // tested separately so that it can have its own.
  if (!whole || *whole < 1) return call.RaiseError(FLRuntimeError::kInvalidDayCount);
  if (*whole > kMaxFormulaArrayLength) return call.RaiseError(FLRuntimeError::kInvalidArraySize);
  // The two tests above hold the count between 1 and kMaxFormulaArrayLength, which is what lets
  // the cast keep its value.
  const auto count = static_cast<int32_t>(*whole);
  const CSResult<DayNumber> start = ReadPrintDateField(environment);
  if (!start) return call.RaiseError(start.code());

  std::vector<DayNumber> days;
  // Without a print date the search starts from today.
  const CSErrorCode answer =
      environment.GetBusinessDaysAfter(*start == kNoDate ? TodayJulianDay() : *start, count, days);
  if (Failed(answer)) return RaiseCalendarError(call, answer, FLRuntimeError::kBusinessDaysFailed);
  // The formula was promised exactly `count` dates, so a host that reports success with fewer or
  // more is an error, not a shorter or longer array.
  if (std::ssize(days) != count) return call.RaiseError(FLRuntimeError::kBusinessCalendarFailed);

  std::vector<FLValue> dates;
  dates.reserve(days.size());
  for (const DayNumber day : days) dates.push_back(FLValue::Date(day));
  return call.Return(FLValue::Array(FLValueTag::kDate, std::move(dates)));
}

bool IsBusinessDay(FLCall& call) {
  if (!call.environment().HasBusinessCalendar()) return call.RaiseError(FLRuntimeError::kNoBusinessCalendar);
  const DayNumber day = call.GetDateArg(0);
  // A null date is no business day, and the host is not asked about it. The test for a calendar
  // comes earlier, so without one even a null date is an error.
  if (day == kNoDate) return call.ReturnBoolean(false);
  bool is_business_day = false;
  const CSErrorCode answer = call.environment().IsBusinessDay(day, is_business_day);
  if (Failed(answer)) return RaiseCalendarError(call, answer, FLRuntimeError::kBusinessCalendarFailed);
  return call.ReturnBoolean(is_business_day);
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kCurrentDate, CurrentDate},
    {FLFunctionId::kCurrentTime, CurrentTime},
    {FLFunctionId::kCurrentDateTime, CurrentDateTime},
    {FLFunctionId::kTimer, Timer},
    {FLFunctionId::kNextNBusinessDays, NextNBusinessDays},
    {FLFunctionId::kIsBusinessDay, IsBusinessDay},
};

// The ids of the ranges run in the order of RelativeDateRange.
constexpr int kFirstRangeId = static_cast<int>(FLFunctionId::kWeekToDateFromSun);
// Holds only while RelativeDateRange counts up from 0 and kLastYearYTD stays its last value.
constexpr int kRangeCount = static_cast<int>(RelativeDateRange::kLastYearYTD) + 1;
// Stops the build when a range is added to one enumeration and not the other. It compares only
// where the two runs end, so the order in between has to be kept by hand.
static_assert(kFirstRangeId + kRangeCount - 1 == static_cast<int>(FLFunctionId::kLastYearYTD));

bool EvaluateRelativeDateRange(FLCall& call) {
  // The id itself says which range is wanted: kWeekToDateFromSun gives 0, the id after it 1, and
  // so on.
  const auto which = static_cast<RelativeDateRange>(static_cast<int>(call.id()) - kFirstRangeId);
  // The ranges are laid around the environment's print date, not around the special field that
  // NextNBusinessDays reads.
  const DayRange range = GetRelativeDateRange(which, call.environment().GetPrintDate());
  return call.ReturnRange(FLValue::Date(range.first), FLValue::Date(range.last));
}

// Fills the table at compile time with one row for each range. All rows share a body, which finds
// its range again from the id of the call.
constexpr auto kRangeFunctions = [] {
  std::array<FLFunction, kRangeCount> functions{};
  for (int i = 0; i < kRangeCount; ++i) {
    functions[i] = {static_cast<FLFunctionId>(kFirstRangeId + i), EvaluateRelativeDateRange};
  }
  return functions;
}();

}  // namespace

FLFunctionFamily CurrentDateFunctions() { return kFunctions; }
FLFunctionFamily RelativeDateRangeFunctions() { return kRangeFunctions; }

}  // namespace dictdriver
