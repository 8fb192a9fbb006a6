/*
 * Checks how values become text, through formulas that call ToText and through direct calls to the
 * formatting functions. The first tests use default options and pictures, the later ones fill an
 * FLFormatOptions and run formulas under it. Assigning a braced list to a part of the options
 * replaces that whole part, so members not named return to their defaults, while parts not
 * assigned carry over to the next block. The last test goes the other way and compiles the written
 * text back to a value.
 */
#include <gtest/gtest.h>

#include "formula/runtime/functions/formatting/date_picture.h"
#include "formula/runtime/functions/formatting/format_shortcuts.h"
#include "formula/runtime/functions/formatting/literal_text.h"
#include "tests/formula/functions/cases.h"

namespace dictdriver {
namespace {

// Halves round away from zero, and 2.675 gives 2.68 although its binary value lies just below the
// half. A number that rounds to zero loses its minus sign. Ten decimals are accepted and eleven
// are not. With a separator of 40000 characters, 1000000 needs two of them, which is more than a
// text can hold.
TEST(ToText, NumbersWithTheDefaultOptions) {
  ExpectCases({
      {R"(ToText(1234.5) + " " + ToText($-1234567.891))", R"("1,234.50 -1,234,567.89")"},
      {R"(ToText(0) + " " + ToText(-0.004) + " " + ToText(0.05))", R"("0.00 0.00 0.05")"},
      {R"(ToText(2.675) + " " + ToText(-0.5, 0) + " " + ToText(999.5, 0))", R"("2.68 -1 1,000")"},
      {R"(ToText(1234.5, 1, "", ",") + " " + ToText(1 / 3, 10))", R"("1234,5 0.3333333333")"},
      {R"(ToText(1.5 * 10 ^ 20, 2, ".", ",") + " " + ToText(1.5 * 10 ^ 20, 0))", R"("1,50e+020 2e+020")"},
      {"ToText(1, 11)", "error 29324"},
      {"ToText(10 ^ 300 * 10 ^ 300)", "error 29313"},
      {"ToText(1000000, 0, Space(40000))", "error 29319"},
      {R"(ToText("x") + ToText(True) + ToText(False))", R"("xTrueFalse")"},
  });
}

// An unused # before the point leaves a space and an unused 0 writes a zero, so 5 becomes three
// spaces and 5 under #,### but 0,005 under 0,000. The separator stands just where the picture has
// it, hence 1234,567. Decimals beyond the picture are cut, not rounded: 1.26 under #.# gives 1.2.
// A comma at the start or after the point, or a second point, is an error.
TEST(ToText, NumberPictures) {
  ExpectCases({
      {R"(ToText(-1234.5, "#,##0.00"))", R"("-1,234.50")"},
      {R"(ToText(5, "#,###") + "|" + ToText(5, "0,000"))", R"("   5|0,005")"},
      {R"(ToText(1234567, "#,###"))", R"("1234,567")"},
      {R"(ToText(1.26, "#.#") + "|" + ToText(5, "0.0#", 0) + "|" + ToText(0.5, ".00"))",
       R"("1.2|5.0 |0.50")"},
      {R"(ToText(1234.567, "#,###.000", 3, "'", ","))", R"("1'234,567")"},
      {R"(ToText(1.5 * 10 ^ 20, "0,0.###"))", R"("01.50e+020")"},
      {R"(ToText(1, ""))", "error 29337"},
      {R"(ToText(1, ",#"))", "error 29337"},
      {R"(ToText(1, "#.#.#"))", "error 29337"},
      {R"(ToText(1, "#.#,#"))", "error 29337"},
  });
}

// The default AM and PM marks begin with a space, so t alone writes a space and hhtt gives 12 PM.
// Letters for a part the type does not have are copied as text, such as hms for a date or yMd for
// a time. A date and time whose date is absent is different: its yyyy writes nothing.
TEST(ToText, DateAndTimePictures) {
  ExpectCases({
      {R"(ToText(CDate(2005, 5, 6), "yy yyyy M MM MMM MMMM|d dd ddd dddd"))",
       R"("05 2005 5 05 May May| 6 06 Fri Friday")"},
      {R"(ToText(CTime(0, 5, 9), "h hh H HH m mm s ss|t|tt"))", R"("12 12  0 00  5 05  9 09| | AM")"},
      {R"(ToText(#1/2/2003 13:00#, "M/dd h t tt", "am", "pm"))", R"("1/02  1 p pm")"},
      {R"(ToText(CDate(2005, 5, 6), "'day' dd ""of a very long May"" hms"))",
       R"("day 06 of a very long May hms")"},
      {R"(ToText(CTime(12, 0, 0), "yMd hhtt"))", R"("yMd 12 PM")"},
      {R"(ToText(#13:05#, "[yyyy] HH") + ToText(CDate(0, 0, 0), "dd/MM"))", R"("[] 13/")"},
      {R"(ToText(Today, "yyy"))", "error 29338"},
      {R"(ToText(Today, ""))", "error 29338"},
      {R"(ToText(CurrentTime, "'hh"))", "error 29339"},
      {R"(ToText(CurrentDateTime, "ttt"))", "error 29340"},
      {R"(ToText(CurrentTime, "hh", "a", "p", "x"))", "error 29331"},
  });
}

// The second picture has no date, so ddd counts as 3 literal characters: 3 + 2 for hh + 3 spaces +
// 1 for t + 7 for tt, the given length of the mark, makes 16. A picture that would fail at run
// time yields 65534, the longest length a text may have.
TEST(ToText, PicturesAreMeasuredForTheCompiler) {
  EXPECT_EQ(MeasureDatePicture(u"dddd, MMMM d yyyy", 0, true, false), 49U);
  EXPECT_EQ(MeasureDatePicture(u"ddd hh t tt", 7, false, true), 16U);
  EXPECT_EQ(MeasureDatePicture(u"yyy", 0, true, true), 65534U);
}

TEST(FormatOptions, RoundingAndDigits) {
  FLFormatOptions options;
  // Decimals shown and rounding are separate settings: 1.23456 is first rounded to 1.23 and then
  // filled up to 1.2300.
  options.number = {.decimals = 4};
  options.currency = {.decimals = 2, .rounding_level = 1};
  ExpectCases(options, {
                           {R"(ToText(1.23456) + " " + ToText($1.239))", R"("1.2300 1.23")"},
                       });
  // Rounding can reach left of the point, here to hundreds, so 1250 becomes 1300. Reversing the
  // sign turns $-5 into 5.00, and a zero without decimals keeps its digit even when leading zeros
  // are off.
  options.number = {.decimals = 0, .use_thousands_separator = false, .rounding_level = 13};
  options.currency = {.reverse_sign = true, .leading_zero = false};
  ExpectCases(options, {
                           {"ToText(1250)", R"("1300")"},
                           {R"(ToText($0.5) + " " + ToText($-5) + " " + ToText($0, 0))", R"("-.50 5.00 0")"},
                       });
  // The zero text is chosen after rounding, so -0.004 counts as zero. For the currency, a zero
  // text of 0 still gives 0.00, and the hidden symbol returns once the call names its decimals.
  options.number = {.zero_value_text = u"nil", .currency_symbol_kind = FLCurrencySymbolKind::kFixed};
  options.currency = {.zero_value_text = u"0",
                      .symbol_hidden_in_plain_calls = true,
                      .currency_symbol_kind = FLCurrencySymbolKind::kFloating};
  ExpectCases(options, {
                           {"ToText(-0.004)", R"("$nil  ")"},
                           {R"(ToText($0) + " " + ToText($0, 1))", R"("0.00 $0.0")"},
                       });
}

TEST(FormatOptions, SignsAndCurrencySymbols) {
  using enum FLNegativeStyle;
  // The flag leading puts the symbol before the number, and outside puts it beyond the sign or
  // bracket rather than between sign and digits.
  struct Row {
    FLNegativeStyle style;
    bool leading;
    bool outside;
    TextView text;
  };
  constexpr Row kRows[] = {
      {kLeadingMinus, true, true, u"$-5.00"},    {kLeadingMinus, true, false, u"-$5.00"},
      {kLeadingMinus, false, true, u"-5.00$"},   {kTrailingMinus, false, true, u"5.00-$"},
      {kTrailingMinus, false, false, u"5.00$-"}, {kBracketed, true, true, u"$(5.00)"},
      {kBracketed, true, false, u"($5.00)"},     {kBracketed, false, false, u"(5.00$)"},
      {kNoSign, true, true, u"$5.00"},
  };
  for (const auto kind : {FLCurrencySymbolKind::kFixed, FLCurrencySymbolKind::kFloating}) {
    for (const Row& row : kRows) {
      FLFormatOptions options;
      options.currency = {.negative_style = row.style, .currency_symbol_kind = kind};
      SetCurrencyPosition(options.currency, row.leading, row.outside);
      // The amount is passed in hundredths, so -500 is written as 5.00 with its sign. Both symbol
      // kinds must give the same text here.
      EXPECT_EQ(ToUtf8(*CurrencyToText(-500, options)), ToUtf8(row.text));
    }
  }
}

TEST(FormatOptions, DatesTimesAndBooleans) {
  ExpectCases({
      {R"(ToText(#12/31/2003 13:05:09#) + "|" + ToText(CTime(0, 0, 0)))",
       R"("03-12-31  01:05:09 PM|12:00:00 AM")"},
      {"ToText(CDate(0, 0, 0)) + ToText(#13:05#)", R"("01:05:00 PM")"},
  });
  // The time comes first and is joined to the date by the configured separator. Converting with &
  // follows the same options as ToText, hence YesNo.
  FLFormatOptions options{.boolean_style = FLBooleanStyle::kYesOrNo};
  options.date = {.first_separator = u". ",
                  .second_separator = u" ",
                  .order = FLDateOrder::kDayMonthYear,
                  .year = FLNameStyle::kLong,
                  .month = FLMonthStyle::kLong,
                  .day = FLDayStyle::kNumeric,
                  .day_of_week = FLNameStyle::kShort,
                  .day_of_week_enclosure = FLDayOfWeekEnclosure::kParentheses,
                  .day_of_week_separator = u", "};
  options.time = {.clock = FLClock::kTwentyFourHour, .second = FLTimePartStyle::kNone};
  options.date_time = {u" on ", FLDateTimeOrder::kTimeThenDate};
  ExpectCases(options, {
                           {"ToText(#12/3/2003 13:05:09#)", R"("13:05 on (Wed), 3. December 2003")"},
                           {"True & False", R"("YesNo")"},
                       });
  // Without a year the first separator goes as well, leaving month and day joined by the second
  // one. The trailing weekday stands outside the prefix and suffix, and calendar 99 does not make
  // the formula fail.
  options.date = {.second_separator = u"/",
                  .prefix = u"<",
                  .suffix = u">",
                  .year = FLNameStyle::kNone,
                  .calendar = 99,
                  .day_of_week = FLNameStyle::kLong,
                  .day_of_week_position = FLDayOfWeekPosition::kTrailing};
  // Replacing the time options also brings back the twelve-hour clock, so 13 is written as 1. With
  // the minute left out, a single separator joins hour and second.
  options.time = {.hour = FLTimePartStyle::kNumeric,
                  .minute = FLTimePartStyle::kNone,
                  .am_pm_position = FLAmPmPosition::kBefore};
  options.date_time.order = FLDateTimeOrder::kDateOnly;
  ExpectCases(options, {
                           {"ToText(#12/3/2003 13:05:09#)", R"("<12/03>Wednesday")"},
                           {"ToText(CTime(13, 5, 9))", R"(" PM 1:09")"},
                       });
}

// The value 5 is cast into the enumerations to get styles that no enumerator names. The bad month
// style fails a date and also a date and time, since that writes its date with the same options.
TEST(FormatOptions, AStyleWithoutMeaningFailsTheFormula) {
  FLFormatOptions options{.boolean_style = FLBooleanStyle{5}};
  options.date.month = FLMonthStyle{5};
  ExpectCases(options, {
                           {"ToText(True)", "error 30020"},
                           {"ToText(Today)", "error 30018"},
                           {"ToText(CurrentDateTime)", "error 30018"},
                       });
}

// NumberToText takes hundredths, so 123.456 stands for 1.23456 and gives 1.235, while
// IntegerToText takes the integer unscaled.
TEST(FormatShortcuts, RoundAnIntegerLikeANumber) {
  FLFormatOptions options;
  SetRoundingDecimals(options.number, 3);
  EXPECT_EQ(*IntegerToText(-1234, options), u"-1,234.000");
  EXPECT_EQ(*NumberToText(123.456, options), u"1.235");
}

// Writes each value as formula text, runs that text and expects the value back. The list includes
// negatives, a zero, an absent date and a date and time without its date, since each must survive
// the round trip.
TEST(LiteralText, CompilesToTheSameValue) {
  kit::FormulaHost host;
  for (const FLValue& value :
       {kit::NumberValue(-1200), kit::NumberValue(0), kit::CurrencyValue(0.0625), FLValue::Boolean(false),
        kit::DateValue(2003, 1, 2), FLValue::Date(kNoDate), kit::TimeValue(1, 2, 3),
        kit::DateTimeValue(2003, 1, 2, 3, 4, 5), FLValue::DateTime({kNoDate, 60})}) {
    EXPECT_EQ(host.Run(ToUtf8(FormatLiteral(value).value())), kit::Describe(value));
  }
  EXPECT_EQ(FormatLiteral(kit::CurrencyValue(2.5)), u"CCur (2.5)");
  EXPECT_EQ(FormatPlainNumber(-150), u"-1.5000000000");
  EXPECT_EQ(FormatNumericDate(DateToJulianDay(2003, 1, 2)), u"2003/01/02");
}

}  // namespace
}  // namespace dictdriver
