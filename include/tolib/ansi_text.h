// Texts in the system's ANSI code page, the form in which tables and record streams keep them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/text.h"

namespace dictdriver {

// The text ends at its first NUL, or with the bytes.
CString DuplicateAnsiAsWide(std::string_view ansi);
CString DuplicateAnsiAsWide(ByteView ansi);
void AppendAnsiText(CString& text, std::string_view ansi);

std::string ConvertWideToAnsi(TextView text);
// As many whole characters from the start of the text as fit into `max_bytes`.
std::string ConvertWideToAnsi(TextView text, size_t max_bytes);

}  // namespace dictdriver
