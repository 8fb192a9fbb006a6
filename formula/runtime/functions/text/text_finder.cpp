#include "formula/runtime/functions/text/text_finder.h"

namespace dictdriver {
namespace {

constexpr size_t kLongestPlainSearch = 16;

}  // namespace

TextFinder::TextFinder(TextView pattern) : pattern_(pattern) {
  if (pattern.size() <= kLongestPlainSearch) return;
  fallback_.resize(pattern.size());
  for (size_t i = 1; i < pattern.size(); ++i) fallback_[i] = Advance(fallback_[i - 1], pattern[i]);
}

size_t TextFinder::FindIn(TextView text, size_t from) const {
  if (fallback_.empty()) return text.find(pattern_, from);
  size_t matched = 0;
  for (size_t i = from; i < text.size(); ++i) {
    matched = Advance(matched, text[i]);
    if (matched == pattern_.size()) return i + 1 - matched;
  }
  return TextView::npos;
}

size_t TextFinder::Advance(size_t matched, char16_t unit) const {
  while (matched > 0 && pattern_[matched] != unit) matched = fallback_[matched - 1];
  return pattern_[matched] == unit ? matched + 1 : 0;
}

}  // namespace dictdriver
