#include "tolib/extras/text_format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "platform/locale.h"

namespace dictdriver {
namespace {

// The sign, the whole digits of the largest double, and the point.
constexpr size_t kRoomBesidesDecimals = std::numeric_limits<double>::max_exponent10 + 3;

char16_t LocaleSeparator() {
  const CString separator = platform::DecimalSeparator();
  return separator.empty() ? u'.' : separator.front();
}

}  // namespace

CString FormatDoubleText(char16_t separator, double value, uint16_t digits, bool fixed) {
  std::string buffer(kRoomBesidesDecimals + digits, '\0');
  const auto format = fixed ? std::chars_format::fixed : std::chars_format::general;
  CString text(buffer.data(),
               std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, digits).ptr);
  std::ranges::replace(text, u'.', separator);
  return text;
}

CString FormatDoubleTextLocale(double value, uint16_t digits, bool fixed) {
  return FormatDoubleText(LocaleSeparator(), value, digits, fixed);
}

ParsedNumber ParseNumberLocale(TextView text) { return ParseNumber(text, LocaleSeparator()); }

CString ReplacePlaceholderText(TextView text, uint32_t number, TextView value) {
  const CString placeholder = u'%' + IntegerText(number);
  CString result;
  for (size_t at = text.find(placeholder); at != TextView::npos; at = text.find(placeholder)) {
    result += text.substr(0, at);
    text.remove_prefix(at + placeholder.size());
    const bool number_goes_on = !text.empty() && IsAsciiDigit(text.front());
    result += number_goes_on ? TextView(placeholder) : value;
  }
  return result.append(text);
}

CString ColourToHtmlText(uint32_t colour) {
  CString text = u"#";
  for (const int shift : {0, 8, 16}) text += FormatHex(static_cast<uint8_t>(colour >> shift), 2);
  return text;
}

CString EscapeHtmlText(TextView text) {
  CString escaped;
  for (const char16_t c : text) {
    switch (c) {
      case u'"': escaped += u"&quot;"; break;
      case u'<': escaped += u"&lt;"; break;
      case u'>': escaped += u"&gt;"; break;
      case u'&': escaped += u"&amp;"; break;
      case u'\'': escaped += u"&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace dictdriver
