// The optional argument with which a text function is told to ignore case.
#pragma once

#include <optional>

#include "formula/runtime/call.h"
#include "platform/collation.h"
#include "platform/unicode.h"

namespace dictdriver {

inline constexpr int kExactCompareMode = 0;
inline constexpr int kTextCompareMode = 1;

// Nothing for a number that is no mode.
inline std::optional<Case> GetCompareModeArg(const FLCall& call, size_t index) {
  if (!call.Has(index)) return Case::kRespect;
  const std::optional<int32_t> mode = call.GetIntegerArg(index, kExactCompareMode, kTextCompareMode);
  if (!mode) return std::nullopt;
  return mode == kTextCompareMode ? Case::kIgnore : Case::kRespect;
}

// A text as a search sees it. Its positions are those of the text itself, which must outlive it.
class SearchText {
 public:
  SearchText(TextView text, Case letter_case) : view_(text) {
    if (letter_case == Case::kIgnore) view_ = lowered_ = platform::ToLower(text);
  }
  SearchText(const SearchText&) = delete;
  SearchText& operator=(const SearchText&) = delete;

  TextView view() const { return view_; }

 private:
  CString lowered_;
  TextView view_;
};

}  // namespace dictdriver
