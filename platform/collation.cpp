/*
 * Compares texts, and builds keys for them, with the ICU collator of the user's locale. Hyphens,
 * apostrophes and most control characters are first taken out; the remaining words decide, and the
 * removed characters count only when the words are equal. Collate and CollationKey must split
 * texts alike, or equal keys would no longer mean equal texts.
 */
#include "platform/collation.h"

#include <algorithm>
#include <compare>
#include <utility>
#include <vector>

#include "platform/locale_data.h"

namespace dictdriver::platform {
namespace {

// Control characters are among them because ICU would ignore them altogether.
constexpr bool OnlyBreaksTies(char16_t unit) {
  // Tab to carriage return, U+0009 to U+000D, are left in the words for ICU to compare.
  const bool is_control = unit < u' ' ? unit < u'\t' || unit > u'\r' : unit == u'\x7F';
  return unit == u'-' || unit == u'\'' || is_control;
}

bool HasTieBreaker(TextView text) { return std::any_of(text.begin(), text.end(), OnlyBreaksTies); }

struct SplitText {
  explicit SplitText(TextView text) {
    for (const char16_t unit : text) {
      if (OnlyBreaksTies(unit)) {
        // "co-op" gives the words "coop" and the pair (2, '-').
        tie_breakers.emplace_back(words.size(), unit);
      } else {
        words += unit;
      }
    }
  }

  CString words;
  std::vector<std::pair<size_t, char16_t>> tie_breakers;  // each with its place in `words`
};

const icu::Collator& UserCollator(Case letter_case) {
  return LocaleData::Of(LocaleId::kUser).collator(letter_case);
}

int CompareWords(TextView a, TextView b, Case letter_case) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order = UserCollator(letter_case)
                                     .compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                              static_cast<int32_t>(b.size()), status);
  CheckIcu(status);
  return order;
}

// It ends with its only zero byte, so whatever is appended cannot be mistaken for a part of it.
std::string SortKey(TextView words, Case letter_case) {
  const icu::Collator& collator = UserCollator(letter_case);
  std::string key(2 * words.size() + 8, '\0');
  for (;;) {
    const auto room = static_cast<int32_t>(key.size());
    // ICU answers the full length needed, final zero byte included, even when the room is too
    // small. The string then grows to that size and the next pass fits.
    const int32_t length = collator.getSortKey(ToIcu(words), reinterpret_cast<uint8_t*>(key.data()), room);
    if (length == 0) throw std::bad_alloc();
    key.resize(static_cast<size_t>(length));
    if (length <= room) return key;
  }
}

}  // namespace

int Collate(TextView a, TextView b, Case letter_case) {
  if (a == b) return 0;
  if (!HasTieBreaker(a) && !HasTieBreaker(b)) return CompareWords(a, b, letter_case);
  const SplitText left(a);
  const SplitText right(b);
  if (const int order = CompareWords(left.words, right.words, letter_case); order != 0) return order;
  // Pairs compare in order, place before character, and an empty list is the smallest, so "coop"
  // comes before "co-op".
  return (left.tie_breakers > right.tie_breakers) - (left.tie_breakers < right.tie_breakers);
}

std::string CollationKey(TextView text, Case letter_case) {
  if (!HasTieBreaker(text)) return SortKey(text, letter_case);
  const SplitText split(text);
  std::string key = SortKey(split.words, letter_case);
  // "co-op" adds "2-" after the zero byte. The characters set aside are all ASCII, so the cast
  // loses nothing, and none is a digit, so each number has a clear end.
  for (const auto& [place, unit] : split.tie_breakers) key += std::to_string(place) + static_cast<char>(unit);
  return key;
}

}  // namespace dictdriver::platform
