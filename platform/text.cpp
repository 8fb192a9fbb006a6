#include "platform/text.h"

#include <algorithm>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace dictdriver {
namespace {

template <typename Char>
bool EqualWhenFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](Char x, Char y) { return ToAsciiLower(x) == ToAsciiLower(y); });
}

}  // namespace

bool EqualsIgnoringAsciiCase(TextView a, TextView b) { return EqualWhenFolded(a, b); }
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) { return EqualWhenFolded(a, b); }

void AppendUtf8(std::string& bytes, TextView text) {
  constexpr size_t kMostBytesPerUnit = 3;
  size_t length = bytes.size();
  bytes.resize(length + text.size() * kMostBytesPerUnit);
  char* out = bytes.data();
  for (size_t i = 0; i < text.size();) {
    UChar32 character = 0;
    U16_NEXT_OR_FFFD(text, i, text.size(), character);
    U8_APPEND_UNSAFE(out, length, character);
  }
  bytes.resize(length);
}

std::string ToUtf8(TextView text) {
  std::string bytes;
  AppendUtf8(bytes, text);
  return bytes;
}

size_t DecodeUtf8(std::string_view text, char16_t* units) {
  size_t length = 0;
  for (size_t i = 0; i < text.size();) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text, i, text.size(), character);
    U16_APPEND_UNSAFE(units, length, character);
  }
  return length;
}

CString FromUtf8(std::string_view text) {
  CString units(text.size(), u'\0');
  units.resize(DecodeUtf8(text, units.data()));
  return units;
}

CString IntegerText(int64_t value) { return FromUtf8(std::to_string(value)); }

}  // namespace dictdriver
