#include "driver/values/conversion.h"

#include <cmath>
#include <limits>

#include "driver/values/leading_number.h"
#include "platform/decimal.h"

namespace dictdriver::driver {
namespace {

using platform::kCurrencyScale;

constexpr double kTwoTo63 = 0x1p63;
constexpr double kTwoTo64 = 0x1p64;

// The types that are, or begin with, a whole number. A uint64 gives its bits.
std::optional<int64_t> StoredInteger(ScalarView source) {
  switch (source.type) {
    case DB_TYPE_INT8: return source.As<int8_t>();
    case DB_TYPE_UINT8: return source.As<uint8_t>();
    case DB_TYPE_INT16:
    case DB_TYPE_BOOLEAN: return source.As<int16_t>();
    case DB_TYPE_UINT16: return source.As<uint16_t>();
    case DB_TYPE_INT32:
    case DB_TYPE_FOUR_BYTES:
    case DB_TYPE_INTERFACE: return source.As<int32_t>();
    case DB_TYPE_UINT32: return source.As<uint32_t>();
    case DB_TYPE_DATE:
    case DB_TYPE_DATE_TIME: return source.As<DateTimeRecord>().day;
    case DB_TYPE_TIME: return source.As<DateTimeRecord>().seconds;
    case DB_TYPE_INT64:
    case DB_TYPE_UINT64: return source.As<int64_t>();
    default: return std::nullopt;
  }
}

std::optional<int64_t> Truncate(double number) {
  if (number >= -kTwoTo63 && number < kTwoTo63) return static_cast<int64_t>(number);
  return std::nullopt;
}

std::optional<int64_t> TruncateToUnsigned(double number) {
  if (number >= kTwoTo63 && number < kTwoTo64) return static_cast<int64_t>(static_cast<uint64_t>(number));
  return Truncate(number);
}

std::optional<CY> ScaleToCurrency(ScalarView source) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max() / kCurrencyScale;
  const std::optional<int64_t> whole = StoredInteger(source);
  const int64_t smallest = source.type == DB_TYPE_UINT64 ? 0 : -kLargest;
  if (!whole || *whole < smallest || *whole > kLargest) return std::nullopt;
  return CY{*whole * kCurrencyScale};
}

// The day number or the seconds that a number stands for.
std::optional<int32_t> CalendarCount(ScalarView source) {
  const bool is_number =
      source.type <= DB_TYPE_CURRENCY || (source.type >= DB_TYPE_DECIMAL && source.type <= DB_TYPE_UINT64);
  const std::optional<int64_t> count = is_number ? ConvertToInteger(source, DB_TYPE_INT32) : std::nullopt;
  if (!count) return std::nullopt;
  return static_cast<int32_t>(*count);
}

}  // namespace

std::optional<int64_t> ConvertToInteger(ScalarView source, DbValueType destination) {
  if (!source.data) return std::nullopt;
  switch (source.type) {
    case DB_TYPE_NUMBER:
      return destination == DB_TYPE_UINT64 ? TruncateToUnsigned(source.As<double>())
                                           : Truncate(source.As<double>());
    case DB_TYPE_CURRENCY: return source.As<int64_t>() / kCurrencyScale;
    case DB_TYPE_BOOLEAN: return source.As<uint16_t>() != 0;
    case DB_TYPE_STRING:
    case DB_TYPE_LONG_STRING: return LeadingInteger(source.Text());
    case DB_TYPE_DECIMAL:
      return platform::DecimalToInt64(platform::TruncateDecimal(source.As<DECIMAL>())).value_or(0);
    default: return StoredInteger(source);
  }
}

std::optional<double> ConvertToNumber(ScalarView source) {
  if (!source.data) return std::nullopt;
  switch (source.type) {
    case DB_TYPE_NUMBER: return source.As<double>();
    case DB_TYPE_CURRENCY: return static_cast<double>(source.As<int64_t>()) * (1.0 / kCurrencyScale);
    case DB_TYPE_STRING:
    case DB_TYPE_LONG_STRING: return LeadingNumber(source.Text());
    case DB_TYPE_DECIMAL: return platform::DecimalToDouble(source.As<DECIMAL>());
    case DB_TYPE_UINT64: return static_cast<double>(source.As<uint64_t>());
    default: return StoredInteger(source);
  }
}

std::optional<CY> ConvertToCurrency(ScalarView source) {
  if (!source.data) return std::nullopt;
  switch (source.type) {
    case DB_TYPE_NUMBER: {
      const std::optional<int64_t> count = Truncate(std::floor(source.As<double>() * kCurrencyScale + 0.5));
      return count ? std::optional(CY{*count}) : std::nullopt;
    }
    case DB_TYPE_CURRENCY: return source.As<CY>();
    case DB_TYPE_STRING:
    case DB_TYPE_LONG_STRING: return platform::CurrencyFromText(source.Text());
    case DB_TYPE_DECIMAL: return platform::CurrencyFromDecimal(source.As<DECIMAL>());
    default: return ScaleToCurrency(source);
  }
}

std::optional<DECIMAL> ConvertToDecimal(ScalarView source) {
  if (!source.data) return std::nullopt;
  switch (source.type) {
    case DB_TYPE_NUMBER: return platform::DecimalFromDouble(source.As<double>());
    case DB_TYPE_CURRENCY: return platform::DecimalFromCurrency(source.As<CY>());
    case DB_TYPE_STRING:
    case DB_TYPE_LONG_STRING: return platform::DecimalFromText(source.Text());
    case DB_TYPE_DECIMAL: return source.As<DECIMAL>();
    case DB_TYPE_UINT64: return platform::DecimalFromUInt64(source.As<uint64_t>());
    default: {
      const std::optional<int64_t> whole = StoredInteger(source);
      return whole ? std::optional(platform::DecimalFromInt64(*whole)) : std::nullopt;
    }
  }
}

std::optional<DateTimeRecord> ConvertToTime(ScalarView source) {
  if (!source.data) return std::nullopt;
  if (source.type == DB_TYPE_DATE) return DateTimeRecord{.seconds = 0};
  if (IsDateOrTimeType(source.type)) {
    auto time = source.As<DateTimeRecord>();
    if (source.type == DB_TYPE_DATE_TIME) time.day = kNoDate;
    return time;
  }
  const std::optional<int32_t> seconds = CalendarCount(source);
  return seconds ? std::optional(DateTimeRecord{.seconds = *seconds}) : std::nullopt;
}

std::optional<DateTimeRecord> ConvertToDateTime(ScalarView source) {
  if (source.data && IsDateOrTimeType(source.type)) return source.As<DateTimeRecord>();
  const std::optional<int32_t> day = CalendarCount(source);
  return day ? std::optional(DateTimeRecord{.day = *day}) : std::nullopt;
}

std::optional<DateTimeRecord> ConvertToDate(ScalarView source) {
  const std::optional<DateTimeRecord> moment = ConvertToDateTime(source);
  return moment ? std::optional(DateTimeRecord{.day = moment->day}) : std::nullopt;
}

}  // namespace dictdriver::driver
