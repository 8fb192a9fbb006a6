// Character classes, and small edits of texts.
#pragma once

#include <cstddef>
#include <span>

#include "platform/bytes.h"
#include "platform/text.h"

namespace dictdriver {

bool IsAlphaChar(char16_t c);
bool IsAlphaNumericChar(char16_t c);
// Space, tab and their like. Line breaks are not blanks.
bool IsBlankChar(char16_t c);

// The text without its blanks at the left, at the right or at both ends: a view into the argument.
[[nodiscard]] TextView TrimLeftWhiteSpace(TextView text);
[[nodiscard]] TextView TrimRightWhiteSpace(TextView text);
[[nodiscard]] TextView TrimWhiteSpace(TextView text);

// The last `count` units, or the whole text when it has no more.
[[nodiscard]] TextView RightChars(TextView text, size_t count);
// The text before its first NUL, or all of it.
[[nodiscard]] constexpr TextView UpToNul(TextView text) { return text.substr(0, text.find(u'\0')); }

// Replaces every exact occurrence, from left to right, and answers their number. An empty text never occurs.
size_t ReplaceAll(CString& text, TextView old_text, TextView new_text);
// A position beyond the end changes nothing.
void InsertCharAt(CString& text, size_t position, char16_t c);
// False, with the target unchanged, when memory runs out.
bool SafeAssign(CString& target, TextView text) noexcept;

// Copies as much as fits before a terminating NUL. An empty destination receives nothing.
void CopyTextBounded(std::span<char16_t> destination, TextView source);

// Little-endian UTF-16, up to the first NUL or the end of the bytes.
CString DuplicateUtf16Bytes(ByteView bytes);

}  // namespace dictdriver
