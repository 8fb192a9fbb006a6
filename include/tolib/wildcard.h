#pragma once

#include "platform/text.h"

namespace dictdriver {

// Whether the pattern matches the whole text: "*" is any run of characters, "?" any one, and "\" makes the
// next character stand for itself. Never recurses; takes at most text length times pattern length steps.
bool MatchWildcardExact(TextView text, TextView pattern);
bool MatchWildcard(TextView text, TextView pattern, bool case_sensitive);

}  // namespace dictdriver
