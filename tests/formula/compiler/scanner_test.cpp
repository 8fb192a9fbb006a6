/*
 * Mostly runs whole formulas through the kit helpers, which compare either the result or the code
 * and source text of the error; the line-end test alone drives FLScanner itself. Formulas are in
 * native syntax unless FLSyntax::kBasic is passed. The last two tests call the reserved-word lists
 * and the day arithmetic directly, without scanning.
 */
#include "formula/compiler/scanner/scanner.h"

#include "formula/compiler/scanner/vocabulary.h"
#include "formula/core/ole_date.h"
#include "formula/runtime/user_functions/usage_tracker.h"
#include "tests/formula/compiler/compiling.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

// The German locale must not change literals: the point stays the decimal mark and #1/2/2004# is
// January 2. A lone \r also ends a comment, and // inside quotes is text, so that row adds 1 and
// 2.
TEST(Scanner, ReadsLiterals) {
  const ScopedLocale german("de_DE");
  ExpectResults({
      {"1. + .25 + 10.5", "11.75"},
      {R"('It''s "' + "a""b'")", R"("It's "a"b'")"},
      {"YES and not no", "true"},
      {"#1/2/2004#", "2004-01-02 00:00:00"},
      {"#10:30 PM#", "no date 22:30:00"},
      {"#12/30/1899 10:30#", "1899-12-30 10:30:00"},
      {"// lead\r\n1 // one\r+ Len('//')\n\r// end", "3"},
      {"local numberVar größe_1 := 4; GRÖßE_1", "4"},
  });
}

TEST(Scanner, NumbersAreDigitsOverAPowerOfTen) {
  FormulaHost host;
  // Numbers are held in hundredths. The expected value repeats the division and the
  // multiplication, because their rounding makes it differ from a plain 29.
  EXPECT_EQ(host.Evaluate("0.29").value.number(), 29.0 / 100 * 100);
  EXPECT_EQ(host.Evaluate("qvPi").value.number(), 314.159265358979);
}

TEST(Scanner, RefusesMalformedTokens) {
  ExpectDiagnoses({
      {"1 + 'ab\n'", "29121 <'ab>"},
      {"\"ab", "29122 <\"ab>"},
      {"{ab", "29123 <{ab>"},
      {"{ab} + 1", "29134 <{ab}>"},
      {"#soon#", "29141 <#soon#>"},
      {"#1/1/2020", "29142 <#1/1/2020>"},
      {"1.2.3", "29138 <.3>"},
      {"1e3", "29138 <e3>"},
      {"1 + .", "29133 <.>"},
  });
}

// A date literal that is too long must get 29140, ahead of the 29141 that unreadable text such as
// #soon# gets.
TEST(Scanner, LimitsTheLengthOfTokens) {
  FormulaHost host;
  const auto letters = [](size_t count) { return std::string(count, 'a'); };
  host.AddField(letters(256), NumberValue(1));
  EXPECT_EQ(host.Run("Len('" + letters(65534) + "')"), "65534");
  EXPECT_EQ(host.Run("'" + letters(65535) + "'"), "error 29124");
  EXPECT_EQ(host.Run("{" + letters(256) + "}"), "1");
  EXPECT_EQ(host.Run("{" + letters(257) + "}"), "error 29125");
  EXPECT_EQ(host.Run("numberVar " + letters(254)), "0");
  EXPECT_EQ(host.Run("numberVar " + letters(255)), "error 29127");
  EXPECT_EQ(host.Run("#" + letters(255) + "#"), "error 29140");
}

// A continuation needs a blank before its underscore and may have blanks after it. At the end of a
// comment it carries the comment on, so formula = 2 is not run.
TEST(Scanner, BasicHasItsOwnCommentsAndContinuations) {
  ExpectResults(
      {
          {"Rem it's \"open\nformula = 1 ' nor \"this", "1"},
          {"formula = 1 _ \t\r\n + 2", "3"},
          {"formula = 1 ' joined _\nformula = 2", "1"},
          {"formula = 1_\n+ 2", "error 29138"},
          {"formula = $1", "error 29133"},
      },
      FLSyntax::kBasic);
}

// A single break as the last character stands for the line end that the end of the text gives
// anyway, so "x" and "x\n" both count 1. \n\r is one break, which leaves 2 for "x\n\r\r".
TEST(Scanner, ALineBreakThatEndsTheTextIsItsLastLineEnd) {
  FormulaHost host;
  const auto line_ends = [&](std::string_view text) {
    FLScanner scanner(host, nullptr, FromUtf8(text), FLSyntax::kBasic);
    int count = 0;
    for (scanner.Advance(); !scanner.At(FLNodeKind::kEndOfText); scanner.Advance()) {
      count += scanner.At(FLNodeKind::kLineEnd);
    }
    EXPECT_EQ(scanner.token().span.start, text.size()) << text;
    return count;
  };
  EXPECT_EQ(line_ends(""), 1);
  EXPECT_EQ(line_ends("x"), 1);
  EXPECT_EQ(line_ends("x\n"), 1);
  EXPECT_EQ(line_ends("x\r"), 1);
  EXPECT_EQ(line_ends("\n"), 1);
  EXPECT_EQ(line_ends("x\n\n"), 2);
  EXPECT_EQ(line_ends("x\r\n"), 2);
  EXPECT_EQ(line_ends("x\n\r\r"), 2);
}

// qvRed is 255, hence 255 + 255 + 3 = 513 and 255 + 2 = 257. A declared name hides the function
// already in its own initial value, so k has to read Month before month is declared.
TEST(Scanner, EachSyntaxHasNamesOfItsOwn) {
  ExpectResults({
      {"red + QVRED + JapaneseCalendar", "513"},
      {"Date(2020, 1, 2)", "2020-01-02"},
      {"[qvRightAligned, MonthDayYear, DefaultVerAligned, TopAligned] = 3 and NoColor = 4294967295", "true"},
      {"Bold", "error 29138"},
      {"PreviousValue", "error 29138"},
      {"local numberVar month := Month(Date(2020, 3, 1))", "error 29138"},
      {"local numberVar k := Month(Date(2020, 3, 1)); local numberVar month := 4; month + k", "7"},
  });
  ExpectResults({{"formula = qvRed + Array(1, 2)(2)", "257"},
                 {"formula = Red", "error 29133"},
                 {"formula = Date(1, 1, 1)", "error 29133"}},
                FLSyntax::kBasic);
}

TEST(Scanner, NamesTheLibraryOfAMissingFunction) {
  FormulaHost host;
  host.GetUsageTracker()->SetInUseLibraries({{u"maps", {u"Distance"}}, {u"RavDex", {u"Lookup"}}});
  ExpectDiagnoses(host, {{"1 + distance(1)", "29157 <distance> maps"},
                         {"Lookup", "29158 <Lookup>"},
                         {"Other", "29138 <Other>"}});
}

TEST(Vocabulary, TellsWhichWordsAreTaken) {
  EXPECT_TRUE(IsReservedWord(u"WEND") && IsReservedWord(u"Navy") && IsReservedWord(u"formula"));
  EXPECT_FALSE(IsReservedWord(u"total"));
  EXPECT_TRUE(IsIdentifier(u"_a1"));
  EXPECT_FALSE(IsIdentifier(u"_") || IsIdentifier(u"1a") || IsIdentifier(u"a b") || IsIdentifier(u""));
  EXPECT_EQ(FunctionNameFromId(FLFunctionId::kCurrentDate), u"CurrentDate");
  EXPECT_EQ(FunctionNameFromId(FLFunctionId::kRed), u"qvRed");
  EXPECT_EQ(FunctionNameFromId(FLFunctionId::kNextValue), u"");

  const CString native = BuildReservedWordList(FLSyntax::kNative);
  const CString basic = BuildReservedWordList(FLSyntax::kBasic);
  // One blank separates two words, so blanks plus one is the word count, and a word added to a
  // syntax changes its total.
  EXPECT_EQ(std::ranges::count(native, u' ') + 1, 511);
  EXPECT_EQ(std::ranges::count(basic, u' ') + 1, 424);
  EXPECT_TRUE(native.starts_with(u"shared global ") && basic.ends_with(u" NextValue formula"));
}

// The fraction of a negative OLE date counts forward within its day: -1.25 is the day before day
// zero at 6:00. From day zero at 6:00, going back 1.75 days gives day -2 at 12:00.
TEST(OleDate, AddsDaysAcrossDayZero) {
  FLOleDate date(-1.25);
  date.AddDays(1);
  EXPECT_EQ(date.GetDayNumber(), kOleEpochDay);
  EXPECT_EQ(date.GetTimeOfDay(), 6 * kSecondsPerHour);
  date.AddDays(-1.75);
  EXPECT_EQ(date.GetDayNumber(), kOleEpochDay - 2);
  EXPECT_EQ(date.GetTimeOfDay(), 12 * kSecondsPerHour);
  date.AddDays(1e9);
  EXPECT_EQ(date.GetTimeOfDay(), kNoTime);
}

}  // namespace
}  // namespace dictdriver::kit
