#include "examples/dictread/terminal_text.h"

#include <algorithm>
#include <iterator>

#include "examples/dictread/utf8.h"

namespace dictread {
namespace {

struct Range {
  char16_t first;
  char16_t last;
};

// The control characters, the marks and overrides of the writing direction, and the line and paragraph
// separators.
constexpr Range kEscaped[] = {{0x0000, 0x001F}, {0x007F, 0x009F}, {0x061C, 0x061C},
                              {0x200E, 0x200F}, {0x2028, 0x202E}, {0x2066, 0x2069}};

struct Named {
  char16_t character;
  char letter;
};

constexpr Named kNamed[] = {{u'\t', 't'}, {u'\n', 'n'}, {u'\r', 'r'}};

constexpr char kDigits[] = "0123456789abcdef";
constexpr char16_t kFirstBeyondAscii = 0x80;
constexpr int kBitsPerDigit = 4;

bool NeedsEscape(char16_t unit) {
  return std::any_of(std::begin(kEscaped), std::end(kEscaped),
                     [unit](const Range& range) { return unit >= range.first && unit <= range.last; });
}

void AppendEscape(std::string& out, char16_t unit) {
  out += '\\';
  const auto* named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                   [unit](const Named& entry) { return entry.character == unit; });
  if (named != std::end(kNamed)) {
    out += named->letter;
    return;
  }
  const int digits = unit < kFirstBeyondAscii ? 2 : 4;
  out += digits == 2 ? 'x' : 'u';
  for (int digit = digits - 1; digit >= 0; --digit) out += kDigits[(unit >> (digit * kBitsPerDigit)) & 0xF];
}

}  // namespace

std::string Escaped(std::string_view text) {
  const std::u16string wide = ToUtf16(text);
  std::string out;
  std::u16string_view rest = wide;
  while (!rest.empty()) {
    const size_t plain = std::find_if(rest.begin(), rest.end(), NeedsEscape) - rest.begin();
    AppendUtf8(out, rest.substr(0, plain));
    rest.remove_prefix(plain);
    if (rest.empty()) break;
    AppendEscape(out, rest.front());
    rest.remove_prefix(1);
  }
  return out;
}

std::string EscapedLines(std::string_view text, std::string_view indent) {
  constexpr std::string_view kLeadingBlanks = " \t";
  std::string out;
  for (bool first = true; first || !text.empty(); first = false) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (end < text.size() && line.ends_with('\r')) line.remove_suffix(1);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!first) line.remove_prefix(std::min(line.find_first_not_of(kLeadingBlanks), line.size()));
    if (!first && line.empty()) continue;
    if (!first) out.append("\n").append(indent);
    out += Escaped(line);
  }
  return out;
}

}  // namespace dictread
