// Turns a text into printable characters and back. It hides a text from a glance; it is no protection.
#pragma once

#include <optional>

#include "platform/text.h"

namespace dictdriver {

// Four characters for the length, and four for every three units. No answer for a text that would not come
// back: one with a unit above 255, or with more units than 24 bits count.
std::optional<CString> EncodeText(TextView text);

// No answer for a foreign character, or a length that does not match.
std::optional<CString> DecodeText(TextView encoded);

}  // namespace dictdriver
