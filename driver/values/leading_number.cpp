#include "driver/values/leading_number.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace dictdriver::driver {
namespace {

struct SignedText {
  bool negative = false;
  TextView magnitude;
};

SignedText SplitSign(TextView text) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  return {negative, text};
}

// from_chars does not say at which end a number left the range of a double.
double OutOfRangeValue(std::string_view number) {
  const size_t exponent = number.find_first_of("eE");
  const bool tiny =
      exponent != number.npos ? number[exponent + 1] == '-' : number[number.find_first_not_of('0')] == '.';
  return tiny ? 0 : std::numeric_limits<double>::infinity();
}

}  // namespace

int64_t LeadingInteger(TextView text) {
  const SignedText number = SplitSign(text);
  uint64_t value = 0;
  for (const char16_t digit : number.magnitude) {
    if (!IsAsciiDigit(digit)) break;
    value = value * 10 + (digit - u'0');
  }
  return static_cast<int64_t>(number.negative ? -value : value);
}

double LeadingNumber(TextView text) {
  const SignedText number = SplitSign(text);
  const std::string digits = ToUtf8(number.magnitude);
  // from_chars would also read "inf", "nan" and a second sign.
  if (!IsAsciiDigit(digits[0]) && digits[0] != '.') return 0;
  double value = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) value = OutOfRangeValue({digits.data(), parsed.ptr});
  return number.negative ? -value : value;
}

}  // namespace dictdriver::driver
