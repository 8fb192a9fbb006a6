#include "formula/compiler/named_constants.h"

#include <algorithm>

#include "formula/core/scaled_number.h"

namespace dictdriver {
namespace {

using enum FLFunctionId;

constexpr NamedConstant Whole(FLFunctionId id, TextView name, uint32_t value) {
  return {id, name, ScaleToNumber(value)};
}

// Stored formulas rely on these values, however odd. Colours are red + 256 * green + 65536 * blue.
constexpr NamedConstant kConstants[] = {
    {kPi, u"qvPi", 314.159265358979},
    Whole(kUseSystem, u"qvUseSystem", 0),
    Whole(kSunday, u"qvSunday", 1),
    Whole(kMonday, u"qvMonday", 2),
    Whole(kTuesday, u"qvTuesday", 3),
    Whole(kWednesday, u"qvWednesday", 4),
    Whole(kThursday, u"qvThursday", 5),
    Whole(kFriday, u"qvFriday", 6),
    Whole(kSaturday, u"qvSaturday", 7),
    Whole(kFirstJan1, u"qvFirstJan1", 1),
    Whole(kFirstFourDays, u"qvFirstFourDays", 2),
    Whole(kFirstFullWeek, u"qvFirstFullWeek", 3),
    Whole(kBlack, u"qvBlack", 0x000000),
    Whole(kMaroon, u"qvMaroon", 0x000080),
    Whole(kGreen, u"qvGreen", 0x008000),
    Whole(kOlive, u"qvOlive", 0x008080),
    Whole(kNavy, u"qvNavy", 0x800000),
    Whole(kPurple, u"qvPurple", 0x800080),
    Whole(kTeal, u"qvTeal", 0x808000),
    Whole(kGray, u"qvGray", 0x808080),
    Whole(kSilver, u"qvSilver", 0xC0C0C0),
    Whole(kRed, u"qvRed", 0x0000FF),
    Whole(kLime, u"qvLime", 0x00FF00),
    Whole(kYellow, u"qvYellow", 0x00FFFF),
    Whole(kBlue, u"qvBlue", 0xFF0000),
    Whole(kFuchsia, u"qvFuchsia", 0xFF00FF),
    Whole(kAqua, u"qvAqua", 0xFFFF00),
    Whole(kWhite, u"qvWhite", 0xFFFFFF),
    Whole(kNoColor, u"qvNoColor", 0xFFFFFFFF),
    Whole(kDefaultHorAligned, u"qvDefaultHorAligned", 0),
    Whole(kLeftAligned, u"qvLeftAligned", 1),
    Whole(kRightAligned, u"qvRightAligned", 3),
    Whole(kCenteredHorizontally, u"qvCenteredHorizontally", 2),
    Whole(kJustified, u"qvJustified", 4),
    Whole(kDefaultVerAligned, u"qvDefaultVerAligned", 6),
    Whole(kTopAligned, u"qvTopAligned", 6),
    Whole(kBottomAligned, u"qvBottomAligned", 8),
    Whole(kCenteredVertically, u"qvCenteredVertically", 7),
    Whole(kNoLine, u"qvNoLine", 0),
    Whole(kSingleLine, u"qvSingleLine", 1),
    Whole(kDoubleLine, u"qvDoubleLine", 2),
    Whole(kDashedLine, u"qvDashedLine", 3),
    Whole(kDottedLine, u"qvDottedLine", 4),
    Whole(kDateThenTime, u"qvDateThenTime", 0),
    Whole(kTimeThenDate, u"qvTimeThenDate", 1),
    Whole(kDateOnly, u"qvDateOnly", 2),
    Whole(kTimeOnly, u"qvTimeOnly", 3),
    Whole(kYearMonthDay, u"qvYearMonthDay", 0),
    Whole(kMonthDayYear, u"qvMonthDayYear", 2),
    Whole(kDayMonthYear, u"qvDayMonthYear", 1),
    Whole(kShortYear, u"qvShortYear", 0),
    Whole(kLongYear, u"qvLongYear", 1),
    Whole(kNoYear, u"qvNoYear", 2),
    Whole(kNumericMonth, u"qvNumericMonth", 0),
    Whole(kLeadingZeroMonth, u"qvLeadingZeroMonth", 1),
    Whole(kShortMonth, u"qvShortMonth", 2),
    Whole(kLongMonth, u"qvLongMonth", 3),
    Whole(kNoMonth, u"qvNoMonth", 4),
    Whole(kNumericDay, u"qvNumericDay", 0),
    Whole(kLeadingZeroDay, u"qvLeadingZeroDay", 1),
    Whole(kNoDay, u"qvNoDay", 2),
    Whole(kNoLeadingDay, u"qvNoLeadingDay", 2),
    Whole(kShortLeadingDay, u"qvShortLeadingDay", 0),
    Whole(kLongLeadingDay, u"qvLongLeadingDay", 1),
    Whole(kWindowsLong, u"qvWindowsLong", 0),
    Whole(kWindowsShort, u"qvWindowsShort", 1),
    Whole(kCustom, u"qvCustom", 2),
    Whole(kTwelveHour, u"qvTwelveHour", 0),
    Whole(kTwentyFourHour, u"qvTwentyFourHour", 1),
    Whole(kNoHour, u"qvNoHour", 2),
    Whole(kLeadingZeroHour, u"qvLeadingZeroHour", 0),
    Whole(kNumericHour, u"qvNumericHour", 1),
    Whole(kNoMinute, u"qvNoMinute", 2),
    Whole(kLeadingZeroMinute, u"qvLeadingZeroMinute", 0),
    Whole(kNumericMinute, u"qvNumericMinute", 1),
    Whole(kNoSecond, u"qvNoSecond", 2),
    Whole(kLeadingZeroSecond, u"qvLeadingZeroSecond", 0),
    Whole(kNumericSecond, u"qvNumericSecond", 1),
    Whole(kAMPMBefore, u"qvAMPMBefore", 0),
    Whole(kAMPMAfter, u"qvAMPMAfter", 1),
    Whole(kTrueOrFalse, u"qvTrueOrFalse", 0),
    Whole(kTOrF, u"qvTOrF", 1),
    Whole(kYesOrNo, u"qvYesOrNo", 2),
    Whole(kYOrN, u"qvYOrN", 3),
    Whole(kOneOrZero, u"qvOneOrZero", 4),
    Whole(kNoNegativeSign, u"qvNoNegativeSign", 0),
    Whole(kLeadingMinus, u"qvLeadingMinus", 1),
    Whole(kTrailingMinus, u"qvTrailingMinus", 2),
    Whole(kBracketedNegatives, u"qvBracketedNegatives", 3),
    Whole(kLeadingCurrencyInsideNegative, u"qvLeadingCurrencyInsideNegative", 1),
    Whole(kLeadingCurrencyOutsideNegative, u"qvLeadingCurrencyOutsideNegative", 0),
    Whole(kTrailingCurrencyInsideNegative, u"qvTrailingCurrencyInsideNegative", 3),
    Whole(kTrailingCurrencyOutsideNegative, u"qvTrailingCurrencyOutsideNegative", 2),
    Whole(kNoCurrencySymbol, u"qvNoCurrencySymbol", 0),
    Whole(kFixedCurrencySymbol, u"qvFixedCurrencySymbol", 1),
    Whole(kFloatingCurrencySymbol, u"qvFloatingCurrencySymbol", 2),
    Whole(kUninterpretedText, u"qvUninterpretedText", 0),
    Whole(kRTFText, u"qvRTFText", 1),
    Whole(kHTMLText, u"qvHTMLText", 2),
    Whole(kShortDayOfWeek, u"qvShortDayOfWeek", 0),
    Whole(kLongDayOfWeek, u"qvLongDayOfWeek", 1),
    Whole(kNoDayOfWeek, u"qvNoDayOfWeek", 2),
    Whole(kLeadingDayOfWeek, u"qvLeadingDayOfWeek", 0),
    Whole(kTrailingDayOfWeek, u"qvTrailingDayOfWeek", 1),
    Whole(kDayOfWeekNotEnclosed, u"qvDayOfWeekNotEnclosed", 0),
    Whole(kDayOfWeekInParentheses, u"qvDayOfWeekInParentheses", 1),
    Whole(kDayOfWeekInFWParentheses, u"qvDayOfWeekInFWParentheses", 2),
    Whole(kDayOfWeekInSquareBrackets, u"qvDayOfWeekInSquareBrackets", 3),
    Whole(kDayOfWeekInFWSquareBrackets, u"qvDayOfWeekInFWSquareBrackets", 4),
    Whole(kShortEra, u"qvShortEra", 0),
    Whole(kLongEra, u"qvLongEra", 1),
    Whole(kNoEra, u"qvNoEra", 2),
    Whole(kGregorianCalendar, u"qvGregorianCalendar", 1),
    Whole(kGregorianEnglishCalendar, u"qvGregorianEnglishCalendar", 2),
    Whole(kJapaneseCalendar, u"qvJapaneseCalendar", 3),
    Whole(kRegular, u"qvRegular", 0),
    Whole(kBold, u"qvBold", 1),
    Whole(kItalic, u"qvItalic", 2),
    Whole(kBoldItalic, u"qvBoldItalic", 3),
};
static_assert(std::ranges::is_sorted(kConstants, {}, &NamedConstant::id));

}  // namespace

std::span<const NamedConstant> NamedConstants() { return kConstants; }

const NamedConstant* FindNamedConstant(FLFunctionId id) {
  const NamedConstant* found = std::ranges::lower_bound(kConstants, id, {}, &NamedConstant::id);
  return found != std::end(kConstants) && found->id == id ? found : nullptr;
}

}  // namespace dictdriver
