// Comparing and searching texts the way the user's locale does.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/text.h"

namespace dictdriver {

// Each answers -1, 0 or 1.
int CompareTextRanges(TextView a, TextView b, bool case_sensitive);
inline int CompareText(TextView a, TextView b) { return CompareTextRanges(a, b, true); }
inline int CompareTextNoCase(TextView a, TextView b) { return CompareTextRanges(a, b, false); }

// These compare as many units of the text as the affix has. An empty affix always matches.
bool StartsWithText(TextView text, TextView prefix, bool case_sensitive);
bool EndsWithText(TextView text, TextView suffix, bool case_sensitive);

// The index of the first match. A whole word has no letter just before or just after it.
std::optional<size_t> FindText(TextView text, TextView pattern, bool case_sensitive, bool whole_word = false);

}  // namespace dictdriver
