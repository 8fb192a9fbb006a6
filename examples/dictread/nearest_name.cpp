/*
 * Counts the typing slips between two names and decides whether they are few enough for a likely
 * mistake.
 */
#include "examples/dictread/nearest_name.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace dictread {
namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The optimal string alignment distance, over three rows of the table.
size_t TypingDistance(std::string_view typed, std::string_view name) {
  std::vector<size_t> before(name.size() + 1);
  std::vector<size_t> last(name.size() + 1);
  std::vector<size_t> row(name.size() + 1);
  std::iota(last.begin(), last.end(), size_t{0});
  for (size_t i = 1; i <= typed.size(); ++i) {
    row[0] = i;
    for (size_t j = 1; j <= name.size(); ++j) {
      const bool same = Folded(typed[i - 1]) == Folded(name[j - 1]);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
      // Two neighbours in exchanged order count one, not two: for ab against ba, the row before
      // last gives 0 + 1.
      const bool swapped = i > 1 && j > 1 && Folded(typed[i - 1]) == Folded(name[j - 2]) &&
                           Folded(typed[i - 2]) == Folded(name[j - 1]);
      if (swapped) row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // After both swaps `before` and `last` hold the two newest rows, and `row` is free to be
    // overwritten.
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[name.size()];
}

bool IsNear(std::string_view typed, std::string_view name) {
  constexpr size_t kLettersPerSlip = 3;
  // The longer length counts: 5 letters allow one slip, 6 allow two.
  const size_t allowed = std::max<size_t>(1, std::max(typed.size(), name.size()) / kLettersPerSlip);
  return TypingDistance(typed, name) <= allowed;
}

}  // namespace dictread
