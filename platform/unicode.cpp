#include "platform/unicode.h"

#include <algorithm>

#include <unicode/uchar.h>

namespace dictdriver::platform {
namespace {

constexpr bool IsAscii(char16_t unit) { return unit < 0x80; }

CString Mapped(TextView text, char16_t (*map)(char16_t)) {
  CString result(text);
  std::transform(result.begin(), result.end(), result.begin(), map);
  return result;
}

}  // namespace

bool IsLetter(char16_t unit) { return u_isalpha(unit); }
bool IsUpper(char16_t unit) { return u_isupper(unit); }
bool IsLower(char16_t unit) { return u_islower(unit); }
bool IsDigit(char16_t unit) { return u_isdigit(unit); }
bool IsBlank(char16_t unit) { return u_isblank(unit); }
bool IsSpace(char16_t unit) { return u_isUWhiteSpace(unit); }
bool IsPunctuation(char16_t unit) { return (U_GET_GC_MASK(unit) & (U_GC_P_MASK | U_GC_S_MASK)) != 0; }
bool IsControl(char16_t unit) { return u_charType(unit) == U_CONTROL_CHAR; }

char16_t ToUpper(char16_t unit) {
  return IsAscii(unit) ? ToAsciiUpper(unit) : static_cast<char16_t>(u_toupper(unit));
}

char16_t ToLower(char16_t unit) {
  return IsAscii(unit) ? ToAsciiLower(unit) : static_cast<char16_t>(u_tolower(unit));
}

CString ToUpper(TextView text) { return Mapped(text, ToUpper); }
CString ToLower(TextView text) { return Mapped(text, ToLower); }

}  // namespace dictdriver::platform
