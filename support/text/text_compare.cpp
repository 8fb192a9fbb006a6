#include "tolib/text_compare.h"

#include "platform/collation.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

bool IsWholeWord(TextView text, size_t start, size_t end) {
  return (start == 0 || !IsAlphaChar(text[start - 1])) && (end == text.size() || !IsAlphaChar(text[end]));
}

}  // namespace

int CompareTextRanges(TextView a, TextView b, bool case_sensitive) {
  return platform::Collate(a, b, case_sensitive ? Case::kRespect : Case::kIgnore);
}

bool StartsWithText(TextView text, TextView prefix, bool case_sensitive) {
  return text.size() >= prefix.size() &&
         CompareTextRanges(text.substr(0, prefix.size()), prefix, case_sensitive) == 0;
}

bool EndsWithText(TextView text, TextView suffix, bool case_sensitive) {
  return StartsWithText(RightChars(text, suffix.size()), suffix, case_sensitive);
}

std::optional<size_t> FindText(TextView text, TextView pattern, bool case_sensitive, bool whole_word) {
  for (size_t start = 0; start + pattern.size() <= text.size(); ++start) {
    if (whole_word && !IsWholeWord(text, start, start + pattern.size())) continue;
    if (StartsWithText(text.substr(start), pattern, case_sensitive)) return start;
  }
  return std::nullopt;
}

}  // namespace dictdriver
