#include "tolib/ansi_text.h"

#include "platform/code_page.h"

namespace dictdriver {

CString DuplicateAnsiAsWide(std::string_view ansi) { return DuplicateAnsiAsWide(AsBytes(ansi)); }

CString DuplicateAnsiAsWide(ByteView ansi) { return platform::FromAnsi(TerminatedChars(ansi)); }

void AppendAnsiText(CString& text, std::string_view ansi) { text += DuplicateAnsiAsWide(ansi); }

std::string ConvertWideToAnsi(TextView text) { return platform::ToAnsi(text); }

std::string ConvertWideToAnsi(TextView text, size_t max_bytes) {
  std::string ansi = platform::ToAnsi(text);
  ansi.resize(platform::AnsiPrefix(ansi, max_bytes).size());
  return ansi;
}

}  // namespace dictdriver
