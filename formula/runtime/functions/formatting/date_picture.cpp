/*
 * Turns letter pictures into date and time text, and estimates the room such text needs. Writing
 * and measuring both go through ParseDatePicture, so they agree on what is a token and what is
 * literal. The whole picture is parsed before anything is written, so a malformed one leaves no
 * partial text. FormatWithPicture then sends each token to the date or the time writer by its
 * field, and PictureKinds decides which letters count as tokens at all.
 */
#include "formula/runtime/functions/formatting/date_picture.h"

#include <algorithm>
#include <vector>

#include "formula/core/limits.h"
#include "platform/locale.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

// Which letters begin a token; the others stand for themselves.
struct PictureKinds {
  bool date = false;
  bool time = false;
};

// The fields of a date come before those of a time.
enum class Field : uint8_t {
  // FormatWithPicture tells dates from times by comparing with kWeekday, so a new date field has
  // to stand between kLiteral and kWeekday.
  kLiteral,
  kYear,
  kMonth,
  kDay,
  kWeekday,
  kHour12,
  kHour24,
  kMinute,
  kSecond,
  kDesignator
};
enum class Style : uint8_t { kPlain, kSpacePadded, kZeroPadded, kShort, kFull };

struct PictureToken {
  // The letters of a token, or the characters of a literal without their quotes.
  TextView text;
  Field field = Field::kLiteral;
  Style style = Style::kPlain;
  uint32_t room = 0;  // what the compiler allows for its text; see RoomFor
};

// Runs are matched whole, so one that is not listed, such as yyy or hhh, makes the picture
// malformed. The 0 for tt is not used: RoomFor takes the designator's length instead.
constexpr PictureToken kTokens[] = {
    {u"yy", Field::kYear, Style::kShort, 2},        {u"yyyy", Field::kYear, Style::kFull, 4},
    {u"M", Field::kMonth, Style::kPlain, 2},        {u"MM", Field::kMonth, Style::kZeroPadded, 2},
    {u"MMM", Field::kMonth, Style::kShort, 11},     {u"MMMM", Field::kMonth, Style::kFull, 25},
    {u"d", Field::kDay, Style::kSpacePadded, 2},    {u"dd", Field::kDay, Style::kZeroPadded, 2},
    {u"ddd", Field::kWeekday, Style::kShort, 18},   {u"dddd", Field::kWeekday, Style::kFull, 14},
    {u"h", Field::kHour12, Style::kSpacePadded, 2}, {u"hh", Field::kHour12, Style::kZeroPadded, 2},
    {u"H", Field::kHour24, Style::kSpacePadded, 2}, {u"HH", Field::kHour24, Style::kZeroPadded, 2},
    {u"m", Field::kMinute, Style::kSpacePadded, 2}, {u"mm", Field::kMinute, Style::kZeroPadded, 2},
    {u"s", Field::kSecond, Style::kSpacePadded, 2}, {u"ss", Field::kSecond, Style::kZeroPadded, 2},
    {u"t", Field::kDesignator, Style::kShort, 1},   {u"tt", Field::kDesignator, Style::kFull, 0},
};

bool IsQuote(char16_t unit) { return unit == u'"' || unit == u'\''; }

// Case matters: M is a month and m a minute. In a picture for dates only, m is an ordinary
// character.
bool IsTokenLetter(char16_t unit, PictureKinds kinds) {
  return (kinds.date && TextView(u"yMd").find(unit) != TextView::npos) ||
         (kinds.time && TextView(u"hHmst").find(unit) != TextView::npos);
}

// The length may be npos or run past the end, because substr clamps it. The clamped size is then
// removed, since remove_prefix itself does not clamp.
TextView TakePrefix(TextView& text, size_t length) {
  const TextView prefix = text.substr(0, length);
  text.remove_prefix(prefix.size());
  return prefix;
}

std::optional<PictureToken> FindPictureToken(TextView letters) {
  const auto* token = std::ranges::find(kTokens, letters, &PictureToken::text);
  if (token == std::end(kTokens)) return std::nullopt;
  return *token;
}

// The picture must not be empty, as its first character is read. Each token returned has consumed
// at least one character, which is what ends the loop in ParseDatePicture.
std::optional<PictureToken> TakeToken(TextView& picture, PictureKinds kinds) {
  const char16_t first = picture.front();
  if (IsQuote(first)) {
    // Only the same kind of quote closes the literal, so the other kind can stand inside it. For
    // 'at' the closing quote is at 3: four characters are consumed and the inner two kept.
    const size_t closing = picture.find(first, 1);
    if (closing == TextView::npos) return std::nullopt;
    return PictureToken{TakePrefix(picture, closing + 1).substr(1, closing - 1)};
  }
  // The run is every repeat of the first letter, so ddMM splits into dd and MM without a
  // separator.
  if (IsTokenLetter(first, kinds))
    return FindPictureToken(TakePrefix(picture, picture.find_first_not_of(first)));
  const auto end = std::ranges::find_if(
      picture, [&](char16_t unit) { return IsQuote(unit) || IsTokenLetter(unit, kinds); });
  return PictureToken{TakePrefix(picture, end - picture.begin())};
}

// The tokens are views into the picture.
std::optional<std::vector<PictureToken>> ParseDatePicture(TextView picture, PictureKinds kinds) {
  std::vector<PictureToken> tokens;
  // A token takes at least one character, so the picture's length is enough room for the tokens.
  tokens.reserve(picture.size());
  while (!picture.empty()) {
    const std::optional<PictureToken> token = TakeToken(picture, kinds);
    if (!token) return std::nullopt;
    tokens.push_back(*token);
  }
  return tokens;
}

// kPlain has no minimum width. The other styles ask for two places, filled with zeros only for
// kZeroPadded, so 7 becomes 07 there.
CString NumberIn(Style style, int number) {
  return FormatInteger(number, style == Style::kZeroPadded, style == Style::kPlain ? 0 : 2);
}

CString FormatDatePictureToken(const PictureToken& token, DayNumber day) {
  if (day == kNoDate) return {};
  const CalendarDate date = JulianDayToDate(day);
  const bool full = token.style == Style::kFull;
  const auto length = full ? platform::NameLength::kFull : platform::NameLength::kAbbreviated;
  switch (token.field) {
    case Field::kYear:
      // The year 2003 is written as 2003 in full; otherwise 2003 % 100 is 3, padded to 03.
      return full ? NumberIn(Style::kPlain, date.year) : NumberIn(Style::kZeroPadded, date.year % 100);
    case Field::kMonth:
      return full || token.style == Style::kShort ? platform::MonthName(date.month, length)
                                                  : NumberIn(token.style, date.month);
    case Field::kWeekday: return platform::WeekdayName(DayOfWeek(day), length);
    // Only kDay reaches this branch, because FormatWithPicture handles literals itself and sends
    // times elsewhere.
    default: return NumberIn(token.style, date.day);
  }
}

CString FormatTimePictureToken(const PictureToken& token, SecondsOfDay seconds, Designators designators) {
  // The null time is tested before wrapping, so that it is not treated as a count of seconds.
  if (seconds == kNoTime) return {};
  const TimeOfDay time = SecondsToTime(WrapSecondsOfDay(seconds));
  switch (token.field) {
    case Field::kHour12: return NumberIn(token.style, HourOnTwelveHourClock(time.hour));
    case Field::kHour24: return NumberIn(token.style, time.hour);
    case Field::kMinute: return NumberIn(token.style, time.minute);
    case Field::kSecond: return NumberIn(token.style, time.second);
    default:
      // A single t takes the first character of the designator and tt the whole of it. An empty
      // designator adds nothing.
      return CString(designators.Of(time.hour).substr(0, token.style == Style::kShort ? 1 : TextView::npos));
  }
}

std::optional<CString> FormatWithPicture(DateTimePair moment, TextView picture, PictureKinds kinds,
                                         Designators designators) {
  const auto tokens = ParseDatePicture(picture, kinds);
  if (!tokens) return std::nullopt;

  CString text;
  for (const PictureToken& token : *tokens) {
    // The length is tested before each token and the text is not cut, so an overlong result stays
    // longer than the limit and can be recognised by its size.
    if (text.size() > kMaxFormulaTextLength) break;
    if (token.field == Field::kLiteral) {
      text += token.text;
    } else if (token.field <= Field::kWeekday) {
      text += FormatDatePictureToken(token, moment.day);
    } else {
      text += FormatTimePictureToken(token, moment.seconds, designators);
    }
  }
  return text;
}

size_t RoomFor(const PictureToken& token, uint32_t designator_length) {
  if (token.field == Field::kLiteral) return token.text.size();
  return token.field == Field::kDesignator && token.style == Style::kFull ? designator_length : token.room;
}

}  // namespace

std::optional<CString> FormatDateWithPicture(DayNumber day, TextView picture) {
  // The empty designators are not read: without time tokens, t is literal.
  return FormatWithPicture({day, kNoTime}, picture, {.date = true}, {});
}

std::optional<CString> FormatTimeWithPicture(SecondsOfDay seconds, TextView picture,
                                             Designators designators) {
  return FormatWithPicture({kNoDate, seconds}, picture, {.time = true}, designators);
}

std::optional<CString> FormatDateTimeWithPicture(DateTimePair moment, TextView picture,
                                                 Designators designators) {
  return FormatWithPicture(moment, picture, {.date = true, .time = true}, designators);
}

uint32_t MeasureDatePicture(TextView picture, uint32_t designator_length, bool date_tokens,
                            bool time_tokens) {
  const auto tokens = ParseDatePicture(picture, {date_tokens, time_tokens});
  if (!tokens) return kMaxFormulaTextLength;

  // The sum is kept in 64 bits so that long designators repeated many times do not wrap before the
  // limit is applied. For dd MMM yyyy it is 2 + 1 + 11 + 1 + 4 = 19.
  uint64_t room = 0;
  for (const PictureToken& token : *tokens) room += RoomFor(token, designator_length);
  return static_cast<uint32_t>(std::min<uint64_t>(room, kMaxFormulaTextLength));
}

}  // namespace dictdriver
