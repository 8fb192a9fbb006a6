// FLValueFormatter's dates, times and Booleans.

#include "formula/runtime/functions/formatting/date_parts.h"
#include "formula/runtime/functions/formatting/twelve_hour_clock.h"
#include "formula/runtime/functions/formatting/value_formatter.h"
#include "tolib/driver_texts.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

// The separator stands only between two texts.
CString Joined(CString first, TextView separator, TextView second) {
  // Callers rely on this to leave out parts without leaving stray separators behind.
  if (!first.empty() && !second.empty()) first += separator;
  first += second;
  return first;
}

CString InOrder(const DateParts& parts, const FLDateFormat& format) {
  const auto joined = [&](const CString& first, const CString& second, const CString& third) {
    // The last two parts are joined first, so their separator disappears if either is empty. With
    // separators / and -, the year 2003, no month and the day 31 give 2003/31: the first separator
    // is the one that remains.
    return Joined(first, format.first_separator, Joined(second, format.second_separator, third));
  };
  switch (format.order) {
    case FLDateOrder::kYearMonthDay: return joined(parts.year, parts.month, parts.day);
    case FLDateOrder::kDayMonthYear: return joined(parts.day, parts.month, parts.year);
    case FLDateOrder::kMonthDayYear: return joined(parts.month, parts.day, parts.year);
  }
  // An order code outside the enumerators gives an empty text, not an error.
  return {};
}

CString Enclosed(const CString& text, FLDayOfWeekEnclosure enclosure) {
  switch (enclosure) {
    case FLDayOfWeekEnclosure::kParentheses: return u'(' + text + u')';
    case FLDayOfWeekEnclosure::kFullWidthParentheses: return u'\uFF08' + text + u'\uFF09';
    case FLDayOfWeekEnclosure::kSquareBrackets: return u'[' + text + u']';
    case FLDayOfWeekEnclosure::kFullWidthSquareBrackets: return u'\uFF3B' + text + u'\uFF3D';
    // Covers the style without an enclosure as well as unknown codes; both leave the weekday bare.
    default: return text;
  }
}

CString TimePart(int number, FLTimePartStyle style) {
  // The comparison also treats codes above kNone as a part left out. Only kLeadingZero fills the
  // two places with zeros.
  return style >= FLTimePartStyle::kNone ? CString()
                                         : FormatInteger(number, style == FLTimePartStyle::kLeadingZero, 2);
}

}  // namespace

CSResult<CString> FLValueFormatter::FormatDateText(DayNumber day) const {
  // A null date succeeds with an empty text, before the format's codes are looked at.
  if (day == kNoDate) return CString();
  const FLDateFormat& format = options_.date;
  const std::optional<DateParts> parts = FormatDateParts(day, format);
  if (!parts) return FLFormatError::kDateNotFormatted;

  // The prefix and suffix belong to the date alone; a weekday is attached outside them.
  CString date = format.prefix + InOrder(*parts, format) + format.suffix;
  // Returning here keeps the weekday's separator and brackets from being put around an empty name.
  if (format.day_of_week == FLNameStyle::kNone) return date;
  const CString weekday = Enclosed(parts->day_of_week, format.day_of_week_enclosure);
  switch (format.day_of_week_position) {
    case FLDayOfWeekPosition::kLeading: return weekday + format.day_of_week_separator + date;
    case FLDayOfWeekPosition::kTrailing: return date + format.day_of_week_separator + weekday;
  }
  // An unknown position drops the weekday and keeps the date.
  return date;
}

CString FLValueFormatter::FormatTimeText(SecondsOfDay seconds) const {
  if (seconds == kNoTime) return {};
  const FLTimeFormat& format = options_.time;
  const TimeOfDay time = SecondsToTime(WrapSecondsOfDay(seconds));
  const bool twelve_hours = format.clock == FLClock::kTwelveHour;

  // The joins nest as in InOrder, so an omitted part takes a separator with it: 14:05 on a
  // twelve-hour clock without seconds is 2, the first separator and 05.
  CString text = Joined(TimePart(twelve_hours ? HourOnTwelveHourClock(time.hour) : time.hour, format.hour),
                        format.hour_minute_separator,
                        Joined(TimePart(time.minute, format.minute), format.minute_second_separator,
                               TimePart(time.second, format.second)));
  // Position codes above kAfter show no designator. No space is added here, so one has to come
  // from the format's own texts.
  if (twelve_hours && format.am_pm_position <= FLAmPmPosition::kAfter) {
    text.insert(format.am_pm_position == FLAmPmPosition::kBefore ? 0 : text.size(),
                Designators{format.am_text, format.pm_text}.Of(time.hour));
  }
  return text;
}

CSResult<CString> FLValueFormatter::FormatDateTimeText(DateTimePair moment) const {
  const FLDateTimeFormat& format = options_.date_time;
  // Answered before the date is formatted, so a date style that cannot be written does not fail a
  // format that shows only the time.
  if (format.order == FLDateTimeOrder::kTimeOnly) return FormatTimeText(moment.seconds);
  CSResult<CString> date = FormatDateText(moment.day);
  if (!date) return date;
  switch (format.order) {
    case FLDateTimeOrder::kDateThenTime:
      // If either half is null its text is empty, and the separator goes with it.
      return Joined(*date, format.separator, FormatTimeText(moment.seconds));
    case FLDateTimeOrder::kTimeThenDate:
      return Joined(FormatTimeText(moment.seconds), format.separator, *date);
    case FLDateTimeOrder::kDateOnly: return date;
    default: return CString();
  }
}

CSResult<CString> FLValueFormatter::FormatBooleanText(bool truth) const {
  if (options_.boolean_style > FLBooleanStyle::kOneOrZero) return FLFormatError::kBooleanNotFormatted;
  // The texts lie in pairs, false first: style 0 uses the first id and the next one, style 1 the
  // two after those. The test above keeps the id within the pairs up to kOneOrZero.
  const MessageId pair = message::kFirstBooleanText + 2 * static_cast<MessageId>(options_.boolean_style);
  const std::optional<TextView> text = FindStringResource(truth ? pair + 1 : pair);
  if (!text) return FLFormatError::kBooleanNotFormatted;
  return CString(*text);
}

}  // namespace dictdriver
