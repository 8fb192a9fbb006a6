/*
 * Adds to and subtracts from dates, times and date-times on the stack. The left operand has index
 * 1 and the right one index 0; both are read before the pop, and range errors found here are
 * raised while the operands are still in place. Null parts are sorted out before the arithmetic
 * uses them, since they are stored as special day and second values.
 */
#include "formula/runtime/instructions/date_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace dictdriver {
namespace {

constexpr int32_t kMaxDayShift = 3659634;

// 0.7 days come out as 60479.999... seconds, which must not be cut to 60479.
constexpr double kSecondsBias = 0.001;

// The enumerators are -1 and 1, so they serve as the sign. In 64 bits neither the product nor the
// sum with a day or second overflows.
int64_t Signed(int64_t amount, FLShift direction) { return amount * static_cast<int>(direction); }

// Takes an unscaled result; numbers on the stack are held scaled.
bool ReplaceOperands(FLRuntime& runtime, double plain) {
  runtime.Pop(2);
  return runtime.PushNumber(ScaleToNumber(plain));
}

}  // namespace

bool ShiftDate(FLRuntime& runtime, FLShift direction) {
  const DayNumber day = runtime.GetDateArg(1);
  const std::optional<int32_t> days = runtime.GetIntegerArg(0);
  // The amount is checked even when the date is null.
  if (!days || *days < -kMaxDayShift || *days > kMaxDayShift) {
    return runtime.RaiseError(FLRuntimeError::kInvalidDayCount);
  }
  runtime.Pop(2);
  return day == kNoDate ? runtime.PushDate(day) : runtime.PushCheckedDate(day + Signed(*days, direction));
}

bool ShiftTime(FLRuntime& runtime, FLShift direction) {
  const SecondsOfDay time = runtime.GetTimeArg(1);
  const std::optional<int32_t> seconds = runtime.GetIntegerArg(0);
  if (!seconds) return runtime.RaiseError(FLRuntimeError::kNumericOverflow);
  runtime.Pop(2);
  // Ten seconds before midnight plus 20 is 86410, which wraps to 10.
  return runtime.PushTime(time == kNoTime ? time : WrapSecondsOfDay(time + Signed(*seconds, direction)));
}

bool ShiftDateTime(FLRuntime& runtime, FLShift direction) {
  DateTimePair moment = runtime.GetDateTimeArg(1);
  const double count = runtime.GetNumberArg(0) / kNumberScale * static_cast<int>(direction);
  // Infinity and NaN must stop here, since converting them to an integer is undefined.
  if (!std::isfinite(count)) return runtime.RaiseError(FLRuntimeError::kYearOutOfRange);

  const double whole_days = std::trunc(count);
  // The clamp keeps the conversion within int64_t; IsFormulaDay judges the resulting day below.
  auto days = static_cast<int64_t>(std::clamp<double>(whole_days, -kLastDay, kLastDay));
  if (moment.seconds != kNoTime) {
    const double fraction = (count - whole_days) * kSecondsPerDay;
    // The bias has the sign of the fraction, so it pushes away from zero in both directions before
    // the cut.
    const int64_t seconds =
        moment.seconds + static_cast<int64_t>(fraction + std::copysign(kSecondsBias, fraction));
    moment.seconds = WrapSecondsOfDay(seconds);
    // The difference is a whole number of days, also below zero. From 18:00, 1.5 days give 64800 +
    // 43200 = 108000 seconds, wrapped to 21600, and the carry makes 2 days. From 01:00, going back
    // 0.25 gives -18000, wrapped to 68400, with a carry of -1.
    days += (seconds - moment.seconds) / kSecondsPerDay;
  }
  // Without a day the carry is dropped, and just the time moves.
  if (moment.day != kNoDate) {
    if (!IsFormulaDay(moment.day + days)) return runtime.RaiseError(FLRuntimeError::kYearOutOfRange);
    moment.day = static_cast<DayNumber>(moment.day + days);
  }
  runtime.Pop(2);
  return runtime.PushDateTime(moment);
}

bool JoinDateAndTime(FLRuntime& runtime) {
  const DateTimePair moment{runtime.GetDateArg(1), runtime.GetTimeArg(0)};
  runtime.Pop(2);
  return runtime.PushDateTime(moment);
}

bool SubtractDates(FLRuntime& runtime) {
  const double left = runtime.GetDateArg(1);
  const double right = runtime.GetDateArg(0);
  return ReplaceOperands(runtime, left == kNoDate || right == kNoDate ? 0 : left - right);
}

bool SubtractTimes(FLRuntime& runtime) {
  const int64_t left = runtime.GetTimeArg(1);
  const int64_t right = runtime.GetTimeArg(0);
  // From 23:00 to 01:00 is 3600 - 82800 = -79200, which wraps to 7200.
  return ReplaceOperands(runtime, left == kNoTime || right == kNoTime ? 0 : WrapSecondsOfDay(left - right));
}

bool SubtractDateTimes(FLRuntime& runtime) {
  const DateTimePair left = runtime.GetDateTimeArg(1);
  const DateTimePair right = runtime.GetDateTimeArg(0);
  // One side lacks a part that the other has. Where both lack the same part, the equal null values
  // cancel out below.
  if ((left.day == kNoDate) != (right.day == kNoDate) ||
      (left.seconds == kNoTime) != (right.seconds == kNoTime)) {
    return ReplaceOperands(runtime, 0);
  }
  const double days = static_cast<double>(left.day) - right.day;
  const double seconds = static_cast<double>(left.seconds) - right.seconds;
  // One day and six hours come out as 1 + 21600 / 86400 = 1.25.
  return ReplaceOperands(runtime, days + seconds / kSecondsPerDay);
}

}  // namespace dictdriver
