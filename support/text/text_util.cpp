/*
 * Small helpers for UTF-16 text: character tests, trimming, searching and bounded copying. The
 * trims and RightChars return views into the caller's characters, so those must outlive the
 * result, while ReplaceAll, InsertCharAt and SafeAssign change a string in place.
 */
#include "tolib/text_util.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/unicode.h"

namespace dictdriver {

bool IsAlphaChar(char16_t c) { return platform::IsLetter(c); }

bool IsAlphaNumericChar(char16_t c) { return platform::IsLetter(c) || platform::IsDigit(c); }

bool IsBlankChar(char16_t c) { return platform::IsBlank(c); }

TextView TrimLeftWhiteSpace(TextView text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  return text;
}

TextView TrimRightWhiteSpace(TextView text) {
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

TextView TrimWhiteSpace(TextView text) { return TrimRightWhiteSpace(TrimLeftWhiteSpace(text)); }

TextView RightChars(TextView text, size_t count) {
  // Clamping keeps the unsigned subtraction from wrapping: five characters of "abc" start at 3 - 3
  // = 0.
  return text.substr(text.size() - std::min(count, text.size()));
}

size_t ReplaceAll(CString& text, TextView old_text, TextView new_text) {
  // An empty text would be found at position 0 forever.
  if (old_text.empty()) return 0;
  CString replaced;
  size_t count = 0;
  TextView rest = text;
  for (size_t found = rest.find(old_text); found != TextView::npos; found = rest.find(old_text)) {
    replaced.append(rest.substr(0, found)).append(new_text);
    // The search resumes behind the match, so "aaa" with "aa" replaced by "b" becomes "ba", count
    // 1.
    rest.remove_prefix(found + old_text.size());
    ++count;
  }
  if (count > 0) text = std::move(replaced.append(rest));
  return count;
}

void InsertCharAt(CString& text, size_t position, char16_t c) {
  if (position <= text.size()) text.insert(position, 1, c);
}

bool SafeAssign(CString& target, TextView text) noexcept {
  try {
    target = text;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void CopyTextBounded(std::span<char16_t> destination, TextView source) {
  // One unit is kept for the terminator: room for four turns "abcdef" into "abc".
  if (!destination.empty()) destination[source.copy(destination.data(), destination.size() - 1)] = u'\0';
}

CString DuplicateUtf16Bytes(ByteView bytes) {
  CString text;
  ByteReader reader(bytes);
  while (const char16_t unit = reader.Read<uint16_t>()) text += unit;
  return text;
}

}  // namespace dictdriver
