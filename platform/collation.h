// Linguistic comparison in the user's locale.
#pragma once

#include <string>

#include "platform/text.h"

namespace dictdriver {

enum class Case : bool { kIgnore, kRespect };

namespace platform {

// -1, 0 or 1. Letters order as a < A < b, and ignoring case keeps accents apart. Hyphens and apostrophes only
// break ties: "co-op" sorts beside "coop" without being equal to it.
int Collate(TextView a, TextView b, Case letter_case);

// Two texts have the same key exactly when they collate as equal, so a hash table can stand in for a search.
std::string CollationKey(TextView text, Case letter_case);

}  // namespace platform
}  // namespace dictdriver
