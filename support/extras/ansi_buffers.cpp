#include "tolib/extras/ansi_buffers.h"

#include <algorithm>

#include "tolib/text_compare.h"
#include "tolib/text_util.h"

namespace dictdriver {

void CopyTextNA(std::span<char> buffer, std::string_view text) {
  if (buffer.empty()) return;
  const std::string_view fitting = platform::AnsiPrefix(text, buffer.size() - 1);
  *std::ranges::copy(fitting, buffer.begin()).out = '\0';
}

void AppendTextNA(std::span<char> buffer, std::string_view text) {
  CopyTextNA({std::ranges::find(buffer, '\0'), buffer.end()}, text);
}

bool ConvertAnsiToWideBuffer(std::span<char16_t> buffer, std::string_view text, uint32_t code_page) {
  const CString wide = platform::FromAnsi(TerminatedChars(AsBytes(text)), code_page);
  const bool fits = wide.size() < buffer.size();
  CopyTextBounded(buffer, fits ? TextView(wide) : TextView());
  return fits;
}

int CompareTextA(std::string_view a, std::string_view b) { return std::clamp(a.compare(b), -1, 1); }

int CompareTextNoCaseA(std::string_view a, std::string_view b) {
  return CompareTextNoCase(platform::FromAnsi(a), platform::FromAnsi(b));
}

int CompareAnsiText(std::string_view a, std::string_view b) {
  return CompareText(platform::FromAnsi(a), platform::FromAnsi(b));
}

}  // namespace dictdriver
