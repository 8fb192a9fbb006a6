#include "modules/userfunctions/number_words.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace dictdriver::userfunctions {
namespace {

constexpr uint32_t kMaxDecimals = 10;
constexpr int kSignificantDigits = 15;
constexpr size_t kGroupDigits = 3;

constexpr std::string_view kBelowTwenty[] = {"zero",    "one",     "two",       "three",    "four",
                                             "five",    "six",     "seven",     "eight",    "nine",
                                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::string_view kTens[] = {"",      "ten",   "twenty",  "thirty", "forty",
                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::string_view kGroups[] = {"",           "thousand",    "million",     "billion",
                                        "trillion",   "quadrillion", "quintillion", "sextillion",
                                        "septillion", "octillion",   "nonillion",   "decillion"};

// The digits of magnitude x 10^decimals, rounded. Working on decimal digits makes 2.675 round up, although
// the nearest double lies below it.
std::string RoundedDigits(double magnitude, int decimals) {
  std::array<char, 32> buffer{};
  std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::scientific,
                kSignificantDigits - 1);
  std::string digits = buffer.data();
  const size_t exponent_mark = digits.find('e');
  const int kept = std::stoi(digits.substr(exponent_mark + 1)) + 1 + decimals;
  digits.erase(exponent_mark).erase(1, 1);

  if (kept < 0) return "0";
  if (kept >= kSignificantDigits) return digits.append(kept - kSignificantDigits, '0');
  return std::to_string((std::stoll(digits.substr(0, kept + 1)) + 5) / 10);
}

void AppendWord(std::string& text, std::string_view word) {
  if (!text.empty() && !word.empty()) text += ' ';
  text += word;
}

void AppendBelowThousand(std::string& text, int number) {
  if (number >= 100) {
    AppendWord(text, kBelowTwenty[number / 100]);
    AppendWord(text, "hundred");
    number %= 100;
  }
  if (number >= 20) {
    AppendWord(text, kTens[number / 10]);
    if (number % 10 != 0) text.append("-").append(kBelowTwenty[number % 10]);
  } else if (number > 0) {
    AppendWord(text, kBelowTwenty[number]);
  }
}

std::optional<std::string> WholeNumberInWords(std::string digits) {
  const size_t groups = (digits.size() + kGroupDigits - 1) / kGroupDigits;
  if (groups > std::size(kGroups)) return std::nullopt;
  digits.insert(0, groups * kGroupDigits - digits.size(), '0');

  std::string text;
  for (size_t i = 0; i < groups; ++i) {
    const int group = std::stoi(digits.substr(i * kGroupDigits, kGroupDigits));
    if (group == 0) continue;
    AppendBelowThousand(text, group);
    AppendWord(text, kGroups[groups - 1 - i]);
  }
  return text.empty() ? std::string(kBelowTwenty[0]) : text;
}

void CapitalizeWords(std::string& text) {
  bool at_start = true;
  for (char& letter : text) {
    if (at_start) letter = ToAsciiUpper(letter);
    at_start = letter == ' ' || letter == '-';
  }
}

}  // namespace

std::optional<CString> NumberInWords(double number, uint32_t decimals, UFWordsForm form) {
  if (!std::isfinite(number) || decimals > kMaxDecimals || form > UFWordsForm::kCapitals) return std::nullopt;

  std::string digits = RoundedDigits(std::abs(number), static_cast<int>(decimals));
  if (digits.size() < decimals) digits.insert(0, decimals - digits.size(), '0');
  const size_t point = digits.size() - decimals;

  std::optional<std::string> text = WholeNumberInWords(digits.substr(0, point));
  if (!text) return std::nullopt;
  if (number < 0 && digits.find_first_not_of('0') != std::string::npos) text->insert(0, "negative ");
  if (form == UFWordsForm::kTitle) CapitalizeWords(*text);
  if (decimals > 0) *text += " and " + digits.substr(point) + " / 1" + std::string(decimals, '0');
  if (form == UFWordsForm::kCapitals) {
    for (char& letter : *text) letter = ToAsciiUpper(letter);
  }
  return FromUtf8(*text);
}

}  // namespace dictdriver::userfunctions
