// Looking into texts, and taking them apart. Views point into the argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "tolib/wildcard.h"

namespace dictdriver {

enum CharType : uint16_t {
  kUpperChar = 0x1,
  kLowerChar = 0x2,
  kDigitChar = 0x4,
  kSpaceChar = 0x8,
  kPunctuationChar = 0x10,
  kControlChar = 0x20,
  kBlankChar = 0x40,
  kHexDigitChar = 0x80,
  kAlphaChar = 0x100,
};

// The CharType bits that apply.
uint16_t GetCharType(char16_t c);
inline bool IsGraphicChar(char16_t c) {
  return GetCharType(c) & (kAlphaChar | kBlankChar | kPunctuationChar | kDigitChar);
}

constexpr bool IsLineBreakChar(char16_t c) { return c == u'\r' || c == u'\n'; }
// Of the break at the start of the text: 0, 1, or 2 for a carriage return and a line feed in either order.
size_t LineBreakLength(TextView text);
// Also the empty one.
bool IsBlankText(TextView text);
bool IsWebAddressText(TextView text);

// The first `count` units of `a` against all of `b`, as CompareText orders them.
int CompareTextN(TextView a, TextView b, size_t count);
// From the last occurrence of `pattern` on; empty when there is none.
TextView FindLastText(TextView text, TextView pattern);
bool MatchAnyWildcard(TextView text, std::span<const CString> patterns, bool case_sensitive,
                      const Wildcards& wildcards = {});

// The runs between any of the delimiters that are not empty.
std::vector<TextView> SplitTextToList(TextView text, TextView delimiters);

enum class Occurrence : bool { kFirst, kLast };
// What lies before it and what after it. Without one, everything lies before.
std::pair<TextView, TextView> SplitAtSeparator(TextView text, char16_t separator, Occurrence occurrence);

// The first placeholder of a message template and all that follows; empty when there is none.
TextView FindNextPlaceholder(TextView message_template);

}  // namespace dictdriver
