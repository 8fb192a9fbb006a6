#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/text.h"

namespace dictdriver {

// A position in formula text. Every line end reads as one kLineEnd, whatever its convention, and every text
// reads as ending with one: a single line break that is the text's last character is that one. Copy the
// source to look ahead.
class FLTextSource {
 public:
  static constexpr char16_t kLineEnd = u'\n';
  static constexpr char16_t kEnd = u'\0';

  // The text is borrowed, and counts up to its first NUL.
  explicit FLTextSource(TextView text) : text_(text.substr(0, text.find(kEnd))) {}

  char16_t Peek() const {
    if (position_ < text_.size()) return IsLineBreak(text_[position_]) ? kLineEnd : text_[position_];
    return position_ == text_.size() ? kLineEnd : kEnd;
  }

  char16_t PeekSecond() const {
    FLTextSource ahead = *this;
    ahead.NextChar();
    return ahead.Peek();
  }

  bool AtLineEnd() const { return Peek() == kLineEnd || Peek() == kEnd; }

  // Takes the character that Peek shows.
  char16_t NextChar() {
    const char16_t taken = Peek();
    if (taken != kEnd) position_ += AtTwoCharacterLineEnd() || AtFinalLineBreak() ? 2 : 1;
    return taken;
  }

  // Takes the next character if it is `wanted`.
  bool Accept(char16_t wanted) {
    if (Peek() != wanted) return false;
    NextChar();
    return true;
  }

  uint32_t offset() const { return static_cast<uint32_t>(std::min(position_, text_.size())); }
  TextView TextFrom(uint32_t start) const { return text_.substr(start, offset() - start); }

 private:
  static bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

  bool AtTwoCharacterLineEnd() const {
    return position_ + 1 < text_.size() && IsLineBreak(text_[position_]) &&
           IsLineBreak(text_[position_ + 1]) && text_[position_] != text_[position_ + 1];
  }

  // Taking it takes the end's line end too.
  bool AtFinalLineBreak() const { return position_ + 1 == text_.size() && IsLineBreak(text_[position_]); }

  TextView text_;
  size_t position_ = 0;
};

}  // namespace dictdriver
