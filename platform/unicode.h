// Character classes and case. Everything works on single UTF-16 units, so a text never changes its length.
#pragma once

#include "platform/text.h"

namespace dictdriver::platform {

bool IsLetter(char16_t unit);
bool IsUpper(char16_t unit);
bool IsLower(char16_t unit);
bool IsDigit(char16_t unit);  // of any script
bool IsBlank(char16_t unit);  // horizontal white space: line breaks are not blank
bool IsSpace(char16_t unit);  // blanks and line breaks
bool IsPunctuation(char16_t unit);
bool IsControl(char16_t unit);

char16_t ToUpper(char16_t unit);
char16_t ToLower(char16_t unit);
CString ToUpper(TextView text);
CString ToLower(TextView text);

}  // namespace dictdriver::platform
