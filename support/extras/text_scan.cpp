#include "tolib/extras/text_scan.h"

#include <algorithm>

#include "platform/unicode.h"
#include "tolib/text_compare.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr TextView kWebScheme = u"http://";

bool IsHexDigit(char16_t c) {
  return IsAsciiDigit(c) || (ToAsciiLower(c) >= u'a' && ToAsciiLower(c) <= u'f');
}

constexpr std::pair<CharType, bool (*)(char16_t)> kCharTypes[] = {
    {kUpperChar, platform::IsUpper},
    {kLowerChar, platform::IsLower},
    {kDigitChar, platform::IsDigit},
    {kSpaceChar, platform::IsSpace},
    {kPunctuationChar, platform::IsPunctuation},
    {kControlChar, platform::IsControl},
    {kBlankChar, platform::IsBlank},
    {kHexDigitChar, IsHexDigit},
    {kAlphaChar, platform::IsLetter},
};

}  // namespace

uint16_t GetCharType(char16_t c) {
  uint16_t bits = 0;
  for (const auto& [bit, applies] : kCharTypes) {
    if (applies(c)) bits |= bit;
  }
  return bits;
}

size_t LineBreakLength(TextView text) {
  if (text.starts_with(u"\r\n") || text.starts_with(u"\n\r")) return 2;
  return !text.empty() && IsLineBreakChar(text.front()) ? 1 : 0;
}

bool IsBlankText(TextView text) { return std::ranges::all_of(text, IsBlankChar); }

bool IsWebAddressText(TextView text) {
  return EqualsIgnoringAsciiCase(text.substr(0, kWebScheme.size()), kWebScheme);
}

int CompareTextN(TextView a, TextView b, size_t count) { return CompareText(a.substr(0, count), b); }

TextView FindLastText(TextView text, TextView pattern) {
  return text.substr(std::min(text.rfind(pattern), text.size()));
}

bool MatchAnyWildcard(TextView text, std::span<const CString> patterns, bool case_sensitive,
                      const Wildcards& wildcards) {
  return std::ranges::any_of(
      patterns, [&](TextView pattern) { return MatchWildcard(text, pattern, case_sensitive, wildcards); });
}

std::vector<TextView> SplitTextToList(TextView text, TextView delimiters) {
  std::vector<TextView> tokens;
  for (size_t start = text.find_first_not_of(delimiters); start != TextView::npos;) {
    const size_t end = text.find_first_of(delimiters, start);
    tokens.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(delimiters, end);
  }
  return tokens;
}

std::pair<TextView, TextView> SplitAtSeparator(TextView text, char16_t separator, Occurrence occurrence) {
  const size_t at = occurrence == Occurrence::kFirst ? text.find(separator) : text.rfind(separator);
  if (at == TextView::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

TextView FindNextPlaceholder(TextView message_template) {
  size_t at = message_template.find(u'%');
  while (at != TextView::npos && message_template.substr(at).starts_with(u"%%"))
    at = message_template.find(u'%', at + 2);
  return at == TextView::npos ? TextView() : message_template.substr(at);
}

}  // namespace dictdriver
