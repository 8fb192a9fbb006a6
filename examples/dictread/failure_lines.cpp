#include "examples/dictread/failure_lines.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "examples/dictread/terminal_text.h"

namespace dictread {
namespace {

constexpr char kLineEnd = '\n';
constexpr char kReturn = '\r';

// Where the driver's record puts an error: byte offsets into the formula's text, the end exclusive.
struct Place {
  size_t start = 0;
  size_t end = 0;
  std::string text;
};

bool IsContinuationByte(char byte) {
  constexpr unsigned char kTopBits = 0xC0;
  constexpr unsigned char kContinuation = 0x80;
  return (static_cast<unsigned char>(byte) & kTopBits) == kContinuation;
}

size_t CodePoints(std::string_view text) {
  return std::count_if(text.begin(), text.end(), [](char byte) { return !IsContinuationByte(byte); });
}

// The offset of the code point that `number` counts from 1; nothing beyond the end of the text.
std::optional<size_t> OffsetOf(std::string_view text, size_t number) {
  size_t seen = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (IsContinuationByte(text[at])) continue;
    if (++seen == number) return at;
  }
  return std::nullopt;
}

// Takes a number of one to nine digits from the front of `text`.
std::optional<size_t> TakeNumber(std::string_view& text) {
  constexpr size_t kMostDigits = 9;
  const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
  if (digits == 0 || digits > kMostDigits) return std::nullopt;
  const size_t number = std::stoul(std::string(text.substr(0, digits)));
  text.remove_prefix(digits);
  return number;
}

bool TakeWord(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// The driver writes "The error is at characters 1 to 12 of "Total": " and the text, or "character 5", or
// "the end". A text may be long, so this takes no regular expression, which would recur for each character.
std::optional<Place> ParsePlace(std::string_view message) {
  if (!TakeWord(message, "The error is at ")) return std::nullopt;
  std::optional<size_t> first;
  std::optional<size_t> last;
  if (TakeWord(message, "characters ")) {
    first = TakeNumber(message);
    if (!first || !TakeWord(message, " to ") || !(last = TakeNumber(message))) return std::nullopt;
  } else if (TakeWord(message, "character ")) {
    if (!(first = TakeNumber(message))) return std::nullopt;
  } else if (!TakeWord(message, "the end")) {
    return std::nullopt;
  }
  // The formula's name is not shown again.
  constexpr std::string_view kTextFollows = "\": ";
  if (!TakeWord(message, " of \"")) return std::nullopt;
  const size_t name_end = message.find(kTextFollows);
  if (name_end == std::string_view::npos) return std::nullopt;

  Place place{.text = std::string(message.substr(name_end + kTextFollows.size()))};
  if (!first) {
    place.start = place.end = place.text.size();
    return place;
  }
  const std::optional<size_t> start = OffsetOf(place.text, *first);
  const std::optional<size_t> stop = OffsetOf(place.text, last.value_or(*first));
  if (!start || !stop || *stop < *start) return std::nullopt;
  place.start = *start;
  place.end = *stop;
  // A span takes in the whole of its last character.
  if (last) {
    ++place.end;
    while (place.end < place.text.size() && IsContinuationByte(place.text[place.end])) ++place.end;
  }
  return place;
}

// The line of the text that holds the place, and under it a caret at the place, with tildes under the rest
// of what it spans on that line. A text of several lines says which line this is.
void AppendPlace(const Place& place, std::vector<std::string>& lines) {
  const std::string_view text = place.text;
  const size_t begin = place.start == 0 ? 0 : text.rfind(kLineEnd, place.start - 1) + 1;
  size_t end = std::min(text.find(kLineEnd, place.start), text.size());
  if (end > begin && text[end - 1] == kReturn) --end;
  const size_t start = std::min(place.start, end);
  const size_t stop = std::clamp(place.end, start, end);

  std::string label;
  if (text.find(kLineEnd) != std::string_view::npos)
    label = "line " + std::to_string(std::count(text.begin(), text.begin() + begin, kLineEnd) + 1) + ": ";
  const size_t column = label.size() + CodePoints(Escaped(text.substr(begin, start - begin)));
  const size_t width = std::max<size_t>(CodePoints(Escaped(text.substr(start, stop - start))), 1);
  lines.push_back(label + std::string(text.substr(begin, end - begin)));
  lines.push_back(std::string(column, ' ') + '^' + std::string(width - 1, '~'));
}

}  // namespace

std::vector<std::string> CauseFirst(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (size_t i = messages.size(); i-- > 0;) {
    // A place goes with the record before it.
    if (i > 0 && ParsePlace(messages[i])) continue;
    lines.push_back(messages[i]);
    if (i + 1 < messages.size()) {
      if (const std::optional<Place> place = ParsePlace(messages[i + 1])) AppendPlace(*place, lines);
    }
  }
  return lines;
}

}  // namespace dictread
