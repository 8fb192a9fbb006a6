#pragma once

#include "platform/text.h"

namespace dictdriver {

struct Wildcards {
  char16_t any_one = u'?';
  char16_t any_run = u'*';  // also an empty one
  char16_t escape = u'\\';  // makes the next character stand for itself
};

// Whether the pattern matches the whole text. Never recurses; takes at most text length times pattern length
// steps.
bool MatchWildcardExact(TextView text, TextView pattern, const Wildcards& wildcards = {});
bool MatchWildcard(TextView text, TextView pattern, bool case_sensitive, const Wildcards& wildcards = {});

}  // namespace dictdriver
