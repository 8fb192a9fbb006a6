/*
 * Checks conversions between the driver's value types, first into newly made values and then into
 * a buffer of the caller. The first test sends a table of cases through one helper that shows
 * results and failures alike as text; the second looks at the status, the buffer and the size
 * estimate.
 */
#include "driver/values/conversion.h"

#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "driver/values/buffer_conversion.h"
#include "driver/values/value.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::driver {
namespace {

template <typename T>
Scalar Stored(DbValueType type, T value) {
  // The view points at the parameter, which ends with this call, so the Scalar returned has to
  // hold a copy.
  return CopyDriverValue({type, &value});
}
Scalar Number(double value) { return Stored(DB_TYPE_NUMBER, value); }
Scalar Text(const char16_t* text) { return CopyDriverValue({DB_TYPE_STRING, text}); }

// The converted value as text, or the status in its place.
std::string Converted(const Scalar& source, DbValueType type, SourceText encoding = SourceText::kUtf16) {
  CString text;
  const DbStatus status = StatusOf([&] {
    // Two conversions in one: to the type under test, then to text. That is why 60 read as a time
    // is expected as "12:01:00 AM", a minute after midnight.
    text = ToString(NewValue(ConvertDriverValueToNew(source.view(), encoding, type).view()).get());
  });
  return status == DB_OK ? ToUtf8(text) : "status " + std::to_string(status);
}

TEST(Conversion, ReadsEachTypeAsTheOthers) {
  // The expected dates, times and decimals follow the locale, so it is fixed while the test runs.
  const kit::ScopedLocale locale("en_US");
  constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();
  const DateTimeRecord moment{DateToJulianDay(2024, 2, 28), 13 * 3600 + 5 * 60};
  // Text is read as far as it makes a number, so "TRUE" is 0 as a boolean. Fractions are cut on
  // the way to an integer: currency counts ten-thousandths, so -12346 is -1.2346 and becomes -1.
  // 65536 must be true although its low 16 bits are zero.
  const struct {
    Scalar source;
    DbValueType type;
    const char* expected;
  } cases[] = {
      {Text(u" -42abc"), DB_TYPE_INT32, "-42"},
      {Text(u" -42.5e1x"), DB_TYPE_NUMBER, "-425.00"},
      {Text(u"nan"), DB_TYPE_NUMBER, "0.00"},
      {Text(u"1e-999"), DB_TYPE_NUMBER, "0.00"},
      {Text(u"TRUE"), DB_TYPE_BOOLEAN, "0"},
      {Text(u"65536"), DB_TYPE_BOOLEAN, "1"},
      {Text(u"1.5"), DB_TYPE_CURRENCY, "1.5"},
      {Text(u"12"), DB_TYPE_TIME, "status 600"},
      {Number(1.23456), DB_TYPE_CURRENCY, "1.2346"},
      {Number(-1.9), DB_TYPE_INT8, "-1"},
      {Number(0.1), DB_TYPE_DECIMAL, "0.1"},
      {Number(1e19), DB_TYPE_UINT64, "10000000000000000000"},
      {Number(1e76), DB_TYPE_STRING, "status 600"},
      {Stored(DB_TYPE_CURRENCY, int64_t{-12346}), DB_TYPE_INT32, "-1"},
      {Stored(DB_TYPE_INT32, 257), DB_TYPE_UINT8, "1"},
      {Stored(DB_TYPE_INT32, 60), DB_TYPE_TIME, "12:01:00 AM"},
      {Stored(DB_TYPE_FOUR_BYTES, -1), DB_TYPE_STRING, "4294967295"},
      {Stored(DB_TYPE_FOUR_BYTES, -1), DB_TYPE_DECIMAL, "-1"},
      {Stored(DB_TYPE_DATE_TIME, moment), DB_TYPE_STRING, "2/28/2024 1:05:00 PM"},
      {Stored(DB_TYPE_DATE_TIME, moment), DB_TYPE_INT32, "2460368"},
      {Stored(DB_TYPE_DATE, moment), DB_TYPE_TIME, "12:00:00 AM"},
      {Stored(DB_TYPE_DATE, DateTimeRecord()), DB_TYPE_STRING, ""},
      {Number(1), DB_TYPE_BLOB, "status 12"},
      {Number(1), DB_TYPE_TRANSIENT_STRING, "status 600"},

      // Nothing wraps around or turns into zero unnoticed.
      {Number(0), DB_TYPE_STRING, "0.00"},
      {Number(-1e-80), DB_TYPE_STRING, "0.00"},
      {Stored(DB_TYPE_UINT64, kLargest), DB_TYPE_NUMBER, "18446744073709551616.00"},
      {Stored(DB_TYPE_UINT64, kLargest), DB_TYPE_CURRENCY, "status 600"},
      {Stored(DB_TYPE_INT64, int64_t{1} << 62), DB_TYPE_CURRENCY, "status 600"},
      {Text(u"many"), DB_TYPE_CURRENCY, "status 600"},
      {Text(u"many"), DB_TYPE_DECIMAL, "status 600"},
      {Number(1e40), DB_TYPE_DECIMAL, "status 600"},
      {Number(1e19), DB_TYPE_INT64, "status 600"},
      {Number(NAN), DB_TYPE_DATE, "status 600"},
      {Number(INFINITY), DB_TYPE_CURRENCY, "status 600"},
  };
  for (const auto& c : cases) EXPECT_EQ(Converted(c.source, c.type), c.expected) << "case " << &c - cases;
}

TEST(Conversion, RespectsTheCallersBuffer) {
  std::array<char16_t, 4> buffer{};
  const auto convert = [&](ScalarView source, SourceText encoding, DbValueType type) {
    return ConvertDriverValue(source, encoding, type, std::as_writable_bytes(std::span(buffer)));
  };
  // Four units hold three characters and the terminator; a longer text is cut and still counts as
  // converted.
  EXPECT_EQ(convert({DB_TYPE_STRING, "\xE4pfel"}, SourceText::kAnsi, DB_TYPE_LONG_STRING), DB_OK);
  EXPECT_EQ(TextView(buffer.data()), u"äpf");
  EXPECT_EQ(convert(Number(1).view(), SourceText::kUtf16, DB_TYPE_DATE), DB_BUFFER_TOO_SMALL);
  EXPECT_EQ(convert(Text(u"x").view(), SourceText::kUtf16, DB_TYPE_CURRENCY), DB_CONVERSION_NOT_SUPPORTED);
  // The buffer held "äpf" before the two failures, so zeros here show that it was cleared.
  EXPECT_EQ(buffer, (std::array<char16_t, 4>{}));

  // The size is in bytes and includes the terminator: five units, 10 bytes.
  EXPECT_EQ(ConvertedSizeNeeded(Number(1).view(), SourceText::kUtf16, DB_TYPE_STRING, SizeEstimate::kExact),
            sizeof u"1.00");
  EXPECT_EQ(Converted(Number(1e70), DB_TYPE_STRING).size(), kMaxConvertedTextLength);
}

}  // namespace
}  // namespace dictdriver::driver
