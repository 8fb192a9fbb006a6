/*
 * Merges the digits of a number, already written as text, with a picture that says where digits,
 * zeros and separators go. Picture and digits are both split at their first ".", and the picture
 * is checked before anything is written. The whole part is aligned at its right end and the
 * decimals at their left, so that both meet at the decimal separator. An exponent is set aside
 * first and put back at the end.
 */
#include "formula/runtime/functions/formatting/number_picture.h"

#include <algorithm>
#include <utility>

#include "formula/core/limits.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr char16_t kFiller = u' ';
constexpr char16_t kGroupMark = u',';

// What stands before the first "." and what stands after it.
std::pair<TextView, TextView> SplitAtPoint(TextView text) {
  // A second "." stays in the decimals, where IsValidPicture refuses it.
  const size_t point = text.find(u'.');
  if (point == TextView::npos) return {text, {}};
  return {text.substr(0, point), text.substr(point + 1)};
}

bool IsValidPicture(TextView whole, TextView decimals) {
  return !(whole.empty() && decimals.empty()) && !whole.starts_with(kGroupMark) &&
         whole.find_first_not_of(u"#0,") == TextView::npos &&
         decimals.find_first_not_of(u"#0") == TextView::npos;
}

char16_t Fill(char16_t place, char16_t digit) { return place == u'0' && digit == kFiller ? u'0' : digit; }

// With "#,##0", "1234" gives "1,234" and "5" gives three spaces and "5". The longer "1234567"
// widens the places to "####,##0" and gives "1234,567", for extra places bring no separators of
// their own.
CString MergeWholePart(TextView picture, TextView digits, TextView separator) {
  const size_t place_count = picture.size() - std::ranges::count(picture, kGroupMark);
  const size_t width = std::max(place_count, digits.size());
  const CString places = CString(width - place_count, u'#').append(picture);
  const CString padded = CString(width - digits.size(), kFiller).append(digits);

  CString text;
  bool has_digit = false;
  size_t next = 0;
  for (const char16_t place : places) {
    // Once all digits are placed, a "," at the end of the picture writes nothing.
    if (next == width || text.size() > kMaxFormulaTextLength) break;
    if (place != kGroupMark) {
      text += Fill(place, padded[next++]);
      // A zero written by a "0" place counts as a digit, so "0,000" turns "5" into "0,005". Before
      // the first digit a "," vanishes without leaving a space.
      has_digit |= text.back() != kFiller;
    } else if (has_digit) {
      text += separator;
    }
  }
  return text;
}

}  // namespace

std::optional<CString> FormatNumberWithPicture(TextView picture, TextView thousands_separator,
                                               TextView decimal_separator, TextView digits) {
  const auto [whole_places, decimal_places] = SplitAtPoint(picture);
  if (!IsValidPicture(whole_places, decimal_places)) return std::nullopt;

  const TextView mantissa = digits.substr(0, digits.find(u'e'));
  const TextView exponent = digits.substr(mantissa.size());
  const auto [whole_digits, decimal_digits] = SplitAtPoint(mantissa);

  CString text =
      MergeWholePart(whole_places, whole_digits, exponent.empty() ? thousands_separator : TextView());
  // A picture that ends in "." has no decimal places and gets no separator.
  if (!decimal_places.empty()) text += decimal_separator;
  for (size_t i = 0; i < decimal_places.size(); ++i) {
    text += Fill(decimal_places[i], i < decimal_digits.size() ? decimal_digits[i] : kFiller);
  }
  if (exponent.empty()) return text;
  // Spaces from unused "#" places would otherwise separate the digits from their exponent.
  return CString(TrimRightWhiteSpace(text)).append(exponent);
}

}  // namespace dictdriver
