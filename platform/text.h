// The text types of the whole system, and the operations on them that need no knowledge of a language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dictdriver {

using CString = std::u16string;
using TextView = std::u16string_view;

// Null counts as empty.
constexpr TextView ViewOf(const char16_t* text) { return text ? TextView(text) : TextView(); }

constexpr bool IsAsciiDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

template <typename Char>
constexpr Char ToAsciiLower(Char unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<Char>(unit + ('a' - 'A')) : unit;
}

template <typename Char>
constexpr Char ToAsciiUpper(Char unit) {
  return unit >= 'a' && unit <= 'z' ? static_cast<Char>(unit - ('a' - 'A')) : unit;
}

// A to Z fold with a to z; everything else compares by code.
bool EqualsIgnoringAsciiCase(TextView a, TextView b);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Malformed input becomes U+FFFD.
std::string ToUtf8(TextView text);
CString FromUtf8(std::string_view text);

// The same into a buffer that is used again. `units` has room for text.size(); the answer is the number used.
void AppendUtf8(std::string& bytes, TextView text);
size_t DecodeUtf8(std::string_view text, char16_t* units);

// Decimal digits, with "-" before a negative value.
CString IntegerText(int64_t value);

// `text` without the leading and trailing characters that are among `characters`.
template <typename Char>
constexpr std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text, const Char* characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace dictdriver
