#include "tolib/sstringimpl.h"

#include <type_traits>

#include "platform/code_page.h"
#include "platform/unicode.h"

namespace dictdriver {
namespace {

template <typename Char>
constexpr bool kIsNarrow = std::is_same_v<Char, char>;

CString Mapped(TextView text, char16_t (*map)(char16_t)) {
  CString result(text);
  std::ranges::transform(result, result.begin(), map);
  return result;
}

// A letter whose other case the code page lacks stays as it is.
std::string Mapped(std::string_view text, char16_t (*map)(char16_t)) {
  CString wide = platform::FromAnsi(text);
  for (char16_t& unit : wide) {
    const CString other(1, map(unit));
    if (platform::FromAnsi(platform::ToAnsi(other)) == other) unit = other.front();
  }
  return platform::ToAnsi(wide);
}

}  // namespace

template <typename Char>
size_t CSStringTraits<Char>::FirstCharSize(View text) {
  return kIsNarrow<Char> && text.size() > 1 && platform::IsLeadByte(static_cast<uint8_t>(text.front())) ? 2
                                                                                                        : 1;
}

template <typename Char>
bool CSStringTraits<Char>::IsSpace(View character) {
  if constexpr (kIsNarrow<Char>) {
    return platform::IsSpace(platform::FromAnsi(character)[0]);
  } else {
    return platform::IsSpace(character.front());
  }
}

template <typename Char>
std::basic_string<Char> CSStringTraits<Char>::Lower(View text) {
  return Mapped(text,
                [](char16_t unit) { return kIsNarrow<Char> ? platform::ToLower(unit) : ToAsciiLower(unit); });
}

template <typename Char>
std::basic_string<Char> CSStringTraits<Char>::Upper(View text) {
  return Mapped(text,
                [](char16_t unit) { return kIsNarrow<Char> ? platform::ToUpper(unit) : ToAsciiUpper(unit); });
}

template struct CSStringTraits<char>;
template struct CSStringTraits<char16_t>;

CSStringW ToWide(const CSStringA& text) { return CSStringW(platform::FromAnsi(text.view())); }

CSStringA ToNarrow(const CSStringW& text) { return CSStringA(platform::ToAnsi(text.view())); }

}  // namespace dictdriver
