#include "examples/dictread/utf8.h"

#include <bit>

namespace dictread {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char16_t kHighSurrogates = 0xD800;
constexpr char16_t kLowSurrogates = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr int kTrailBits = 6;

// By the number of bytes that follow the first.
constexpr char32_t kLowestCodePoint[] = {0, 0x80, 0x800, kFirstSupplementary};
constexpr unsigned char kLeadMark[] = {0, 0xC0, 0xE0, 0xF0};
constexpr unsigned char kTrailMark = 0x80;

constexpr char32_t LowBits(char32_t value, int count) { return value & ((1u << count) - 1); }
bool IsAmong(char32_t unit, char16_t surrogates) {
  return unit - LowBits(unit, kSurrogateBits) == surrogates;
}
bool IsSurrogate(char32_t unit) { return IsAmong(unit, kHighSurrogates) || IsAmong(unit, kLowSurrogates); }

template <typename Char>
char32_t TakeUnit(std::basic_string_view<Char>& text) {
  const auto unit = static_cast<std::make_unsigned_t<Char>>(text.front());
  text.remove_prefix(1);
  return unit;
}

char32_t TakeCodePoint(std::u16string_view& text) {
  const char32_t first = TakeUnit(text);
  if (!IsSurrogate(first)) return first;
  if (!IsAmong(first, kHighSurrogates) || text.empty() || !IsAmong(text.front(), kLowSurrogates))
    return kReplacement;
  return kFirstSupplementary + (LowBits(first, kSurrogateBits) << kSurrogateBits) +
         LowBits(TakeUnit(text), kSurrogateBits);
}

char32_t TakeCodePoint(std::string_view& text) {
  const int length = std::countl_one(static_cast<unsigned char>(text.front()));
  char32_t code = TakeUnit(text);
  if (length == 0) return code;
  if (length == 1 || length > 4) return kReplacement;
  code = LowBits(code, 7 - length);
  for (int i = 1; i < length; ++i) {
    if (text.empty() || std::countl_one(static_cast<unsigned char>(text.front())) != 1) return kReplacement;
    code = code << kTrailBits | LowBits(TakeUnit(text), kTrailBits);
  }
  return code < kLowestCodePoint[length - 1] || code > kLastCodePoint || IsSurrogate(code) ? kReplacement
                                                                                           : code;
}

}  // namespace

void AppendUtf8(std::string& out, std::u16string_view text) {
  while (!text.empty()) {
    const char32_t code = TakeCodePoint(text);
    int trail = 0;
    while (trail < 3 && code >= kLowestCodePoint[trail + 1]) ++trail;
    out += static_cast<char>(kLeadMark[trail] | code >> (trail * kTrailBits));
    while (trail-- > 0)
      out += static_cast<char>(kTrailMark | LowBits(code >> (trail * kTrailBits), kTrailBits));
  }
}

std::string ToUtf8(const char16_t* text) {
  std::string out;
  if (text) AppendUtf8(out, text);
  return out;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  while (!text.empty()) {
    const char32_t code = TakeCodePoint(text);
    if (code < kFirstSupplementary) {
      out += static_cast<char16_t>(code);
    } else {
      out += static_cast<char16_t>(kHighSurrogates + ((code - kFirstSupplementary) >> kSurrogateBits));
      out += static_cast<char16_t>(kLowSurrogates + LowBits(code, kSurrogateBits));
    }
  }
  return out;
}

}  // namespace dictread
