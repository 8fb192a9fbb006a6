/*
 * Writes values as formula source or plain digits, without consulting format options.
 * FormatLiteral picks a form by the value's tag; dates and times share ThreeFields, which
 * FormatNumericDate also uses with a slash. Numbers are formatted twice: once at full precision to
 * count the decimals that matter, then again with just that many.
 */
#include "formula/runtime/functions/formatting/literal_text.h"

#include "formula/core/format_options.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

CString ThreeFields(int first, int second, int third, TextView separator) {
  CString text = FormatInteger(first);
  // The first field is unpadded and the other two have two digits: 2003, 1 and 5 give 2003, 01,
  // 05.
  for (const int field : {second, third})
    text.append(separator).append(FormatInteger(field, /*zero_pad=*/true, 2));
  return text;
}

CString DateFields(DayNumber day) {
  if (day == kNoDate) return u"0, 0, 0";
  const CalendarDate date = JulianDayToDate(day);
  return ThreeFields(date.year, date.month, date.day, u", ");
}

CString TimeFields(SecondsOfDay seconds) {
  if (seconds == kNoTime) return u"0, 0, 0";
  const TimeOfDay time = SecondsToTime(seconds);
  return ThreeFields(time.hour, time.minute, time.second, u", ");
}

CString DateLiteral(DayNumber day) { return u"Date (" + DateFields(day) + u")"; }

CString TimeLiteral(SecondsOfDay seconds) { return u"Time (" + TimeFields(seconds) + u")"; }

// Six numbers cannot give a time to a null date.
CString DateTimeLiteral(DateTimePair moment) {
  if (moment.day == kNoDate || moment.seconds == kNoTime) {
    // Nesting the two literals lets either half be null on its own. A null date at 10:30 becomes
    // CDateTime (Date (0, 0, 0), Time (10, 30, 00)).
    return u"CDateTime (" + DateLiteral(moment.day) + u", " + TimeLiteral(moment.seconds) + u")";
  }
  return u"DateTime (" + DateFields(moment.day) + u", " + TimeFields(moment.seconds) + u")";
}

std::optional<CString> NumberLiteral(double scaled) {
  return FormatPlainNumber(scaled, SignificantDecimals(scaled));
}

}  // namespace

uint16_t SignificantDecimals(double scaled) {
  const CString text = FormatPlainNumber(scaled, FLNumberFormat::kMaxDecimals).value_or(CString());
  const size_t point = text.find(u'.');
  // In 2.5000000000 the point is at 1 and the last character other than 0 at 2, which gives 1
  // decimal. For 3.0000000000 the search stops at the point itself and gives 0. A number that
  // cannot be formatted has no point and also gives 0.
  return point == CString::npos ? 0 : static_cast<uint16_t>(text.find_last_not_of(u'0') - point);
}

std::optional<CString> FormatPlainNumber(double scaled, uint16_t decimals) {
  const std::optional<DigitText> digits = FormatFixedDigits(scaled, decimals, /*unscaled=*/false);
  if (!digits) return std::nullopt;
  // The digits come without a sign, so the minus is added here.
  return digits->negative ? u'-' + digits->text : digits->text;
}

CString FormatNumericDate(DayNumber day) {
  if (day == kNoDate) return {};
  const CalendarDate date = JulianDayToDate(day);
  return ThreeFields(date.year, date.month, date.day, u"/");
}

std::optional<CString> FormatLiteral(const FLValue& value) {
  switch (value.tag()) {
    case FLValueTag::kNumber: return NumberLiteral(value.number());
    case FLValueTag::kCurrency: {
      const std::optional<CString> amount = NumberLiteral(value.number());
      // An amount that cannot be written is passed on as nothing instead of being wrapped in CCur.
      return amount ? u"CCur (" + *amount + u")" : amount;
    }
    case FLValueTag::kInteger: return FormatInteger(value.integer());
    case FLValueTag::kBoolean: return value.boolean() ? u"True" : u"False";
    case FLValueTag::kDate: return DateLiteral(value.day());
    case FLValueTag::kTime: return TimeLiteral(value.seconds());
    case FLValueTag::kDateTime: return DateTimeLiteral(value.date_time());
    default: return std::nullopt;
  }
}

}  // namespace dictdriver
