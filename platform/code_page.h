// "ANSI" text: bytes in a code page, as dictionary files and user functions hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace dictdriver::platform {

// Stands for the system code page: 1252, unless the setting "CodePage" of section "System" names another.
// A code page that is not known counts as 1252 too.
constexpr uint32_t kSystemCodePage = 0;

uint32_t SystemCodePage();

// Overrides the setting; kSystemCodePage has it read again.
void SetSystemCodePage(uint32_t code_page);

// Every byte of a single-byte code page converts, and converts back.
CString FromAnsi(std::string_view bytes, uint32_t code_page = kSystemCodePage);

// A character that the code page lacks becomes "?".
std::string ToAnsi(TextView text, uint32_t code_page = kSystemCodePage);

// Whether `byte` opens a two-byte character.
bool IsLeadByte(uint8_t byte, uint32_t code_page = kSystemCodePage);

// The longest start of `bytes` that has at most `limit` bytes and splits no character.
std::string_view AnsiPrefix(std::string_view bytes, size_t limit, uint32_t code_page = kSystemCodePage);

}  // namespace dictdriver::platform
