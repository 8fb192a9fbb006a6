#include <charconv>
#include <cmath>
#include <iterator>

#include "driver/values/conversion.h"
#include "platform/decimal.h"
#include "platform/locale.h"

namespace dictdriver::driver {
namespace {

constexpr double kLargestWritable = 1e75;
constexpr double kSmallestWritable = 1e-75;
constexpr int kDecimals = 2;
constexpr size_t kRoomForNumber = 80;

template <typename... Arguments>
CString Digits(Arguments... arguments) {
  char digits[kRoomForNumber];
  return {std::begin(digits), std::to_chars(std::begin(digits), std::end(digits), arguments...).ptr};
}

std::optional<CString> NumberText(double number) {
  const double magnitude = std::fabs(number);
  if (std::isnan(number) || magnitude > kLargestWritable) return std::nullopt;
  return Digits(magnitude < kSmallestWritable ? 0.0 : number, std::chars_format::fixed, kDecimals);
}

CString DateText(const DateTimeRecord& moment) {
  if (moment.day == kNoDate) return {};
  const CalendarDate date = moment.GetDate();
  return platform::ShortDateText({date.year, date.month, date.day});
}

CString TimeText(const DateTimeRecord& moment) {
  if (moment.seconds < 0) return {};
  const TimeOfDay time = moment.GetTime();
  return platform::TimeText(time.hour, time.minute, time.second);
}

}  // namespace

std::optional<CString> FormatDriverValueAsText(ScalarView value) {
  if (!value.data || IsTextType(value.type)) return std::nullopt;
  switch (value.type) {
    case DB_TYPE_FOUR_BYTES:
    case DB_TYPE_INTERFACE: return Digits(value.As<uint32_t>());
    case DB_TYPE_UINT64: return Digits(value.As<uint64_t>());
    case DB_TYPE_NUMBER: return NumberText(value.As<double>());
    case DB_TYPE_CURRENCY: return platform::CurrencyToText(value.As<CY>());
    case DB_TYPE_DECIMAL: return platform::DecimalToText(value.As<DECIMAL>());
    case DB_TYPE_DATE: return DateText(value.As<DateTimeRecord>());
    case DB_TYPE_TIME: return TimeText(value.As<DateTimeRecord>());
    case DB_TYPE_DATE_TIME:
      return DateText(value.As<DateTimeRecord>()) + u' ' + TimeText(value.As<DateTimeRecord>());
    default: {
      const std::optional<int64_t> whole = ConvertToInteger(value, DB_TYPE_INT64);
      return whole ? std::optional(Digits(*whole)) : std::nullopt;
    }
  }
}

}  // namespace dictdriver::driver
