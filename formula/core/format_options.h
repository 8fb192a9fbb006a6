// How ToText and its relatives spell values. The defaults are fixed, not taken from the locale.
//
// The enumerators have the values of the language's named constants, such as qvLeadingMinus.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace dictdriver {

// The position in the list is the value, from kNoSign as 0 to kBracketed as 3, so a new style can
// go only at the end.
enum class FLNegativeStyle : uint32_t { kNoSign, kLeadingMinus, kTrailingMinus, kBracketed };
enum class FLCurrencySymbolKind : uint32_t { kNone, kFixed, kFloating };
enum class FLCurrencyPosition : uint32_t {
  kLeadingOutsideNegative,
  kLeadingInsideNegative,
  kTrailingOutsideNegative,
  kTrailingInsideNegative,
};

// The fields are public, but decimals and rounding_level depend on each other: writing either
// directly skips the adjustment that SetDecimals and SetRoundingLevel make.
struct FLNumberFormat {
  // A marker and not a text to show: it is the initial zero_value_text and means that zero has no
  // special spelling.
  static constexpr TextView kNoZeroValueText = u"<Default Format>";
  // Equals the decimals of the finest level, 1, which rounds to 10^-10, so raising the decimals to
  // suit a level cannot pass this limit.
  static constexpr uint16_t kMaxDecimals = 10;
  // Level L rounds to 10^(L - 11); level 0 does not round.
  static constexpr uint32_t kWholeUnitsLevel = 11;

  // These two keep the rounding no finer than what is shown.
  void SetDecimals(uint16_t count);
  // Raises the decimals when the level needs more, and never lowers them: level 7 rounds to 10^-4,
  // so 2 decimals become 4.
  void SetRoundingLevel(uint32_t level);

  // Level 9 gives 2, and level 11 or above gives 0. Level 0 gives 0 too, though it does not round,
  // so it puts no demand on the decimals.
  uint16_t RoundingDecimals() const;

  CString thousands_separator = u",";
  CString decimal_separator = u".";
  CString currency_symbol = u"$";
  CString zero_value_text{kNoZeroValueText};
  uint16_t decimals = 2;
  bool symbol_hidden_in_plain_calls = false;
  bool reverse_sign = false;
  bool use_thousands_separator = true;
  bool leading_zero = true;
  // Rounds to 10^(9 - 11), or 0.01, which agrees with the two decimals above.
  uint32_t rounding_level = 9;
  FLNegativeStyle negative_style = FLNegativeStyle::kLeadingMinus;
  FLCurrencySymbolKind currency_symbol_kind = FLCurrencySymbolKind::kNone;
  FLCurrencyPosition currency_position = FLCurrencyPosition::kLeadingOutsideNegative;
};

enum class FLDateOrder : uint32_t { kYearMonthDay, kDayMonthYear, kMonthDayYear };
// Here kNone comes last, as 2, while in FLCurrencySymbolKind it is 0; a zeroed field therefore
// means a short name and not a hidden one.
enum class FLNameStyle : uint32_t { kShort, kLong, kNone };
enum class FLMonthStyle : uint32_t { kNumeric, kLeadingZero, kShort, kLong, kNone };
enum class FLDayStyle : uint32_t { kNumeric, kLeadingZero, kNone };
enum class FLDayOfWeekPosition : uint32_t { kLeading, kTrailing };
enum class FLDayOfWeekEnclosure : uint32_t {
  kNone,
  kParentheses,
  kFullWidthParentheses,
  kSquareBrackets,
  kFullWidthSquareBrackets,
};

// As it stands, a date has a short year, then month and day with leading zeros, joined by hyphens,
// with neither era nor day of the week.
struct FLDateFormat {
  static constexpr uint32_t kGregorianCalendar = 1;

  CString first_separator = u"-";
  CString second_separator = u"-";
  CString prefix;
  CString suffix;
  FLDateOrder order = FLDateOrder::kYearMonthDay;
  FLNameStyle era = FLNameStyle::kNone;
  FLNameStyle year = FLNameStyle::kShort;
  FLMonthStyle month = FLMonthStyle::kLeadingZero;
  FLDayStyle day = FLDayStyle::kLeadingZero;
  uint32_t calendar = kGregorianCalendar;  // a calendar id of the platform
  FLNameStyle day_of_week = FLNameStyle::kNone;
  FLDayOfWeekPosition day_of_week_position = FLDayOfWeekPosition::kLeading;
  FLDayOfWeekEnclosure day_of_week_enclosure = FLDayOfWeekEnclosure::kNone;
  CString day_of_week_separator;
};

enum class FLClock : uint32_t { kTwelveHour, kTwentyFourHour };
enum class FLTimePartStyle : uint32_t { kLeadingZero, kNumeric, kNone };
enum class FLAmPmPosition : uint32_t { kBefore, kAfter };

struct FLTimeFormat {
  FLClock clock = FLClock::kTwelveHour;
  FLTimePartStyle hour = FLTimePartStyle::kLeadingZero;
  FLTimePartStyle minute = FLTimePartStyle::kLeadingZero;
  FLTimePartStyle second = FLTimePartStyle::kLeadingZero;
  FLAmPmPosition am_pm_position = FLAmPmPosition::kAfter;
  CString hour_minute_separator = u":";
  CString minute_second_separator = u":";
  // The space is part of the text, as there is no separate field for a separator between the time
  // and its marker.
  CString am_text = u" AM";
  CString pm_text = u" PM";
};

enum class FLDateTimeOrder : uint32_t { kDateThenTime, kTimeThenDate, kDateOnly, kTimeOnly };

struct FLDateTimeFormat {
  CString separator = u"  ";
  FLDateTimeOrder order = FLDateTimeOrder::kDateThenTime;
};

enum class FLBooleanStyle : uint32_t { kTrueOrFalse, kTOrF, kYesOrNo, kYOrN, kOneOrZero };

struct FLFormatOptions {
  FLNumberFormat number;
  // Starts from the same defaults as number, so its symbol is set to "$" but its
  // currency_symbol_kind is still kNone.
  FLNumberFormat currency;
  FLBooleanStyle boolean_style = FLBooleanStyle::kTrueOrFalse;
  FLDateFormat date;
  FLTimeFormat time;
  FLDateTimeFormat date_time;
  CString zero_marker = u"0";  // a zero-value text equal to this also means none
};

}  // namespace dictdriver
