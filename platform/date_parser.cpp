/*
 * Turns typed text into a date, a time or both, and rejects the whole text when any piece does not
 * fit. ParseDateTime cuts the text into tokens, then TakeTime removes the time from that list, so
 * that what remains must be a date. DateParts reduces the remainder to two or three numbers or
 * month names, and ReadDate tries orders of year, month and day until one gives a real date. The
 * locale decides names, dots and the preferred order, with English names accepted beside its own.
 */
#include "platform/date_parser.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/locale_data.h"
#include "platform/unicode.h"

namespace dictdriver::platform {
namespace {

constexpr int kMonths = 12;
constexpr int kNoon = 12;

struct Token {
  enum class Kind { kNumber, kMonth, kAm, kPm, kColon, kDateSeparator };

  Kind kind;
  // The number itself, the month from 1 to 12, or the character of a date separator; 0 for the
  // other kinds.
  int value = 0;
  bool is_long = false;  // a number of three digits or more, which can only be a year written in full

  bool IsComma() const { return kind == Kind::kDateSeparator && value == u','; }
};
using Kind = Token::Kind;
using Tokens = std::vector<Token>;

// The word must already be in lower case. Dots are trimmed because the tokenizer takes letters
// only, so "jan" matches "Jan.".
bool IsName(TextView lower_case_word, TextView name) {
  return std::ranges::equal(lower_case_word, Trimmed(name, u"."), {}, {},
                            [](char16_t unit) { return ToLower(unit); });
}

std::optional<Token> WordToken(TextView word, LocaleId locale) {
  const CString lower = ToLower(word);
  for (const LocaleId language : {locale, LocaleId::kUsEnglish}) {
    const LocaleTexts& texts = LocaleData::Of(language).texts();
    if (IsName(lower, texts.am)) return Token{Kind::kAm};
    if (IsName(lower, texts.pm)) return Token{Kind::kPm};
    for (const auto& names : texts.months) {
      for (int month = 1; month <= kMonths; ++month) {
        if (IsName(lower, names[month - 1])) return Token{Kind::kMonth, month};
      }
    }
  }
  if (lower == u"a") return Token{Kind::kAm};
  if (lower == u"p") return Token{Kind::kPm};
  return std::nullopt;
}

Token NumberToken(TextView digits) {
  // The cap applies after each digit, so no step exceeds 1,000,009 and a long run of digits cannot
  // overflow.
  constexpr int kTooLarge = 100'000;
  int value = 0;
  for (const char16_t digit : digits) value = std::min(value * 10 + (digit - u'0'), kTooLarge);
  return {Kind::kNumber, value, digits.size() > 2};
}

TextView TakeWhile(TextView& text, bool (*belongs)(char16_t)) {
  const TextView run(text.begin(), std::find_if_not(text.begin(), text.end(), belongs));
  text.remove_prefix(run.size());
  return run;
}

std::optional<Tokens> Tokenize(TextView text, LocaleId locale) {
  constexpr size_t kMostTokens = 16;
  // Where the locale's dates have no dots, a dot between numbers fails the whole text, so "3.14"
  // is no date there.
  const bool dots_separate = LocaleData::Of(locale).texts().date_pattern.find(u'.') != CString::npos;
  Tokens tokens;
  while (TakeWhile(text, IsSpace), !text.empty()) {
    std::optional<Token> token;
    if (IsAsciiDigit(text.front())) {
      token = NumberToken(TakeWhile(text, IsAsciiDigit));
    } else if (IsLetter(text.front())) {
      token = WordToken(TakeWhile(text, IsLetter), locale);
      if (text.starts_with(u'.')) text.remove_prefix(1);
    } else {
      const char16_t mark = text.front();
      text.remove_prefix(1);
      if (mark == u':') token = Token{Kind::kColon};
      if (mark == u'/' || mark == u'-' || mark == u',' || (mark == u'.' && dots_separate)) {
        token = Token{Kind::kDateSeparator, mark};
      }
    }
    if (!token || tokens.size() == kMostTokens) return std::nullopt;
    tokens.push_back(*token);
  }
  return tokens;
}

// Takes the time out of `tokens`, if there is one. False when it is impossible.
bool TakeTime(Tokens& tokens, std::optional<int32_t>& seconds_of_day) {
  const auto is = [&](size_t at, Kind kind) { return at < tokens.size() && tokens[at].kind == kind; };
  const auto is_designator = [&](size_t at) { return is(at, Kind::kAm) || is(at, Kind::kPm); };
  size_t start = 0;
  // The time starts at the first number followed by a colon or a designator, so it may stand
  // before or after the date.
  while (!(is(start, Kind::kNumber) && (is(start + 1, Kind::kColon) || is_designator(start + 1)))) {
    if (++start >= tokens.size()) return true;
  }

  CivilTime time{.hour = tokens[start].value};
  size_t end = start + 1;
  for (int* part : {&time.minute, &time.second}) {
    // A colon without a number after it stays in the list, and DateParts then refuses it.
    if (!is(end, Kind::kColon) || !is(end + 1, Kind::kNumber)) break;
    *part = tokens[end + 1].value;
    end += 2;
  }
  if (is_designator(end)) {
    // 12 am becomes 0, 12 pm stays 12 and 5 pm becomes 17. An hour above 12 is left alone, so
    // "13:05 pm" is still 13:05.
    if (time.hour <= kNoon) time.hour = time.hour % kNoon + (is(end, Kind::kPm) ? kNoon : 0);
    ++end;
  }
  if (time.hour > 23 || time.minute > 59 || time.second > 59) return false;
  seconds_of_day = time.SecondsOfDay();

  // The comma of "May 4, 2024, 13:05" goes with the time.
  if (start > 0 && tokens[start - 1].IsComma()) --start;
  tokens.erase(tokens.begin() + static_cast<ptrdiff_t>(start), tokens.begin() + static_cast<ptrdiff_t>(end));
  return true;
}

// The numbers and the month name. Nothing when something else, or more than one separator, is between them.
// Only a date with a month name may have a comma, so that "1,234" stays an amount.
std::optional<Tokens> DateParts(const Tokens& tokens) {
  const bool has_month_name = std::ranges::count(tokens, Kind::kMonth, &Token::kind) > 0;
  if (!has_month_name && std::ranges::any_of(tokens, &Token::IsComma)) return std::nullopt;

  Tokens parts;
  // True at the start and after a separator, which rules out a leading, doubled or trailing one,
  // while "4 May" needs none.
  bool needs_part = true;
  for (const Token& token : tokens) {
    const bool is_part = token.kind == Kind::kNumber || token.kind == Kind::kMonth;
    if (!is_part && (needs_part || token.kind != Kind::kDateSeparator)) return std::nullopt;
    if (is_part) parts.push_back(token);
    needs_part = !is_part;
  }
  if (needs_part || parts.size() < 2 || parts.size() > 3) return std::nullopt;
  return parts;
}

// Short years fall between 1930 and 2029: 29 gives 2029 and 30 gives 1930.
int FullYear(const Token& year) {
  constexpr int kFirstOfLastCentury = 30;
  if (year.is_long) return year.value;
  return year.value + (year.value < kFirstOfLastCentury ? 2000 : 1900);
}

// `layout` has one of y, m and d for each part.
std::optional<CivilDate> ReadAs(std::string_view layout, const Tokens& parts) {
  if (layout.size() != parts.size()) return std::nullopt;
  CivilDate date{.day = 1};
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].kind == Kind::kMonth && layout[i] != 'm') return std::nullopt;
    if (parts[i].is_long && layout[i] != 'y') return std::nullopt;
    if (layout[i] == 'y') date.year = FullYear(parts[i]);
    if (layout[i] == 'm') date.month = parts[i].value;
    if (layout[i] == 'd') date.day = parts[i].value;
  }
  // A date without a year takes the current local year, so "29 Feb" is accepted only in a leap
  // year.
  if (layout.find('y') == std::string_view::npos) date.year = GetClock().LocalNow().date.year;
  // Turning down a month 13 or a 30 February here is what sends ReadDate on to its next layout.
  return OleDayFromDate(date) ? std::optional(date) : std::nullopt;
}

bool IsBeyondDays(const Token& part) {
  constexpr int kLastDay = 31;
  return part.is_long || part.value > kLastDay;
}

// The first reading that is possible counts. A year leads only when it cannot be a day, so that "2/30/04" and
// "31/4/05" are mistakes rather than other dates.
std::optional<CivilDate> ReadDate(const Tokens& parts, DateOrder order) {
  using Layouts = std::vector<std::string_view>;
  // A locale that puts the year first reads "04/5/6" as 6 May 2004, but "5/6/2004" ends in a
  // number that cannot be a day, so there the month leads.
  const bool starts_with_year =
      IsBeyondDays(parts[0]) || parts[0].value == 0 ||
      (order == DateOrder::kYearMonthDay && parts.size() == 3 && !IsBeyondDays(parts[2]));
  Layouts layouts = order == DateOrder::kDayMonthYear ? Layouts{"dmy", "mdy", "dm", "md"}
                                                      : Layouts{"mdy", "dmy", "md", "dm"};
  // "5/99" fails as month and day, and is then read as 1 May 1999.
  if (IsBeyondDays(parts.back())) layouts.emplace_back("my");
  if (starts_with_year && parts[0].kind == Kind::kNumber) layouts = {"ymd", "ydm", "ym"};
  for (const std::string_view layout : layouts) {
    if (const std::optional<CivilDate> date = ReadAs(layout, parts)) return date;
  }
  return std::nullopt;
}

}  // namespace

// A time alone falls on day 0, which is 30 December 1899 in OLE dates, and a date alone means
// midnight.
DATE ParsedDateTime::ToOleDate() const {
  return MakeOleDate(date ? OleDayFromDate(*date).value_or(0) : 0, seconds_of_day.value_or(0));
}

std::optional<ParsedDateTime> ParseDateTime(TextView text, LocaleId locale) {
  ParsedDateTime parsed;
  std::optional<Tokens> tokens = Tokenize(text, locale);
  if (!tokens || tokens->empty() || !TakeTime(*tokens, parsed.seconds_of_day)) return std::nullopt;
  if (tokens->empty()) return parsed;
  if (const std::optional<Tokens> parts = DateParts(*tokens))
    parsed.date = ReadDate(*parts, ShortDateOrder(locale));
  return parsed.date ? std::optional(parsed) : std::nullopt;
}

}  // namespace dictdriver::platform
