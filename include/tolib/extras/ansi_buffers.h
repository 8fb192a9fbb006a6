// Zero-terminated ANSI texts in buffers of a fixed size, and comparing them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/code_page.h"

namespace dictdriver {

// Both copy as many whole characters as fit before a terminator. An empty buffer receives nothing.
void CopyTextNA(std::span<char> buffer, std::string_view text);
void AppendTextNA(std::span<char> buffer, std::string_view text);

// False, with the buffer emptied, when the text and its terminator do not fit.
bool ConvertAnsiToWideBuffer(std::span<char16_t> buffer, std::string_view text,
                             uint32_t code_page = platform::kSystemCodePage);

// Each answers -1, 0 or 1. The first compares bytes; the others as the user's locale does.
int CompareTextA(std::string_view a, std::string_view b);
int CompareTextNoCaseA(std::string_view a, std::string_view b);
int CompareAnsiText(std::string_view a, std::string_view b);

}  // namespace dictdriver
