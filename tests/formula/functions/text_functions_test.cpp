/*
 * Checks the text functions by running formulas and comparing the results as text. Positions count
 * from 1 and lengths count UTF-16 units. Several cases add or join calls, often weighted by 10 or
 * 100, so that one expected value shows the result of each call. Many others stand at the limits,
 * above all the longest text of 65534 units and the largest array of 1000 elements.
 */
#include <gtest/gtest.h>

#include "tests/formula/functions/cases.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver {
namespace {

// The emoji takes two units, so reversing swaps its halves and AscW sees the low one, 56832.
// ProperCase capitalizes after anything that is not a letter, hence 3Rd. Asc and AscW of an empty
// text add 0, and Chr(0) adds nothing.
TEST(TextFunctions, BlanksCaseAndCodes) {
  ExpectCases({
      {R"(Length("a😀"))", "3"},
      {R"(Trim(Chr(9) + " a b ") + "|" + LTrim(" a ") + "|" + RTrim(" a ") + Trim("  "))", R"("a b|a | a")"},
      {R"(UCase("éa") + LCase("ÉΩ"))", R"("ÉAéω")"},
      {R"(ProperCase("o'neil 3rd mcDONALD élan"))", R"("O'Neil 3Rd Mcdonald Élan")"},
      {R"(AscW(StrReverse("a😀")))", "56832"},
      {R"(Asc("€x") + Asc("") + AscW(""))", "128"},
      {"Chr(128) + Chr(256 + 65) + Chr(0) + ChrW(0) + ChrW(937)", R"("€AΩ")"},
      {"Chr(65.5)", "error 29313"},
      {"ChrW(65536)", "error 29313"},
  });
}

TEST(TextFunctions, TwoByteCharactersHaveTheirLeadByteLow) {
  // Under code page 932 the character has the bytes 82 and A0 in hexadecimal. With the lead byte
  // low the code is A082, which is 41090.
  const kit::ScopedCodePage japanese(932);
  ExpectCases({
      {R"(Asc("あ"))", "41090"},
      {"Chr(41090)", R"("あ")"},
  });
}

// Asking for more than the text holds gives what is there, and starting past its end gives an
// empty text. Left accepts a length of 0 while Mid rejects it.
TEST(TextFunctions, Pieces) {
  ExpectCases({
      {R"(Left("abc", 2) + Left("abc", 0) + Left("xy", 5))", R"("abxy")"},
      {R"(Right("abc", 2) + Right("xy", 5))", R"("bcxy")"},
      {R"(Left("abc", 1.5))", "error 29342"},
      {R"(Right("abc", -1))", "error 29342"},
      {R"(Mid("abc", 2, 5) + Mid("abc", 4) + Mid("xyz", 2, 1) + Mid("abc", 9, 1))", R"("bcy")"},
      {R"(Mid("abc", 0))", "error 29343"},
      {R"(Mid("abc", 1, 0))", "error 29342"},
  });
}

// The first case is -100 + 10 + 0: lower case a sorts before A, b sorts after A, and compare mode
// 1 ignores case. InStr accepts mode 2 and respects case with it, where StrCmp fails. A backward
// search from 4 must end its match by 4, so it finds 2 and not 5.
TEST(TextFunctions, ComparingAndSearching) {
  ExpectCases({
      {R"(StrCmp("a", "A") * 100 + StrCmp("b", "A") * 10 + StrCmp("é", "É", 1))", "-90"},
      {R"(StrCmp("a", "b", 2))", "error 29341"},
      {R"(InStr("abc", ""))", "1"},
      {R"(InStr(4, "abc", ""))", "0"},
      {R"(InStr(2, "abab", "ab"))", "3"},
      {R"(InStr("xÉ", "é", 1) * 10 + InStr("xÉ", "é", 2))", "20"},
      {R"(InStr(0, "abc", "a"))", "error 29343"},
      {R"(InStrRev("abcabc", "bc") * 10 + InStrRev("abcabc", "BC", 4, 1))", "52"},
      {R"(InStrRev("abc", ""))", "3"},
      {R"(InStrRev("abc", "a", 5) + InStrRev("abc", "x"))", "0"},
      {R"(InStrRev("abc", "a", 0))", "argument 3"},
      {R"(Join(Filter(["ab", "Ba", "c"], "b")))", R"("ab")"},
      {R"(Join(Filter(["ab", "Ba", "c"], "B", False, 1)))", R"("c")"},
      {R"(UBound(Filter(["a"], "z")))", "0"},
  });
}

// Comparing afresh at each start would cost about 30000 * 30000 steps in the first case. In the
// last, matches begin at the second character and 14 of 21 characters each are removed, leaving
// 300 - 294 = 6.
TEST(TextFunctions, LongPatternsThatNearlyMatchEverywhere) {
  ExpectCases({
      {R"(InStr(Space(60000) + "x", Space(30000) + "x"))", "30001"},
      {R"(InStr(Space(60000) + "x", Space(30000) + "X", 1))", "30001"},
      {R"(InStrRev("x" + Space(60000), "x" + Space(30000)))", "1"},
      {R"(Length(Replace(ReplicateString("aab", 100), ReplicateString("aba", 7), "")))", "6"},
  });
}

// The result of Replace begins at the start position, so starting at 3 drops the first two
// characters. Counts of 65536 must not wrap to 0 in 16 bits, because 0 means no replacement.
// Splitting 999 spaces gives 1000 pieces, the most allowed. Join puts a space between elements by
// default, which takes 65534 characters one over the limit.
TEST(TextFunctions, ReplaceSplitAndJoin) {
  ExpectCases({
      {R"(Replace("aXbXc", "X", "-", 3))", R"("b-c")"},
      {R"(Replace("aXbXc", "X", "-", 1, 1))", R"("a-bXc")"},
      {R"(Replace("aXbxc", "x", "", 1, 65536, 1))", R"("abc")"},
      {R"(Replace("aXb", "X", "-", 1, 0) + Replace("abc", "", "-", 2) + Replace("abc", "a", "b", 9))",
       R"("aXbbc")"},
      {R"(Replace("a", "a", "b", 0))", "argument 4"},
      {R"(Replace("a", "a", "b", 1, -2))", "argument 5"},
      {R"(Replace("a", "a", "b", 1, 1, 2))", "error 29341"},
      {R"(Length(Replace(Space(32767), " ", "ab")))", "65534"},
      {R"(Length(Replace(Space(65534), " ", Space(65534))))", "error 29319"},
      {R"(Join(Split(",a,,b", ","), "|"))", R"("|a||b")"},
      {R"(Join(Split("a,b,c", ",", 2), "|"))", R"("a|b,c")"},
      {R"(Join(Split("aXbxc", "x", 65536, 1)))", R"("a b c")"},
      {R"(UBound(Split("")) + UBound(Split("a b", "")) * 10 + UBound(Split("a b", " ", 0)) * 100)", "110"},
      {"UBound(Split(Space(999)))", "1000"},
      {"UBound(Split(Space(1000)))", "error 29353"},
      {R"(UBound(Split("a", " ", -2)))", "argument 3"},
      {R"(Join(Split("")))", R"("")"},
      {R"(Join([Space(65534), ""]))", "error 29319"},
      {"Length(Space(65534))", "65534"},
      {"Space(65535)", "error 29328"},
      {R"(ReplicateString("ab", 32768))", "error 29328"},
      {R"(ReplicateString("", 2000000000) + ReplicateString("ab", 0) + ReplicateString("c", 2))", R"("cc")"},
  });
}

// Brackets and a minus on either side both make a number negative: -5 - 5 + 12 + 123 = 125. Val is
// more lenient than ToNumber: it skips blanks and stops at what it cannot use, so a text without
// digits gives 0 instead of an error.
TEST(TextFunctions, NumbersInTexts) {
  ExpectCases({
      {R"(ToNumber(" ($1,234.50) "))", "-1234.5"},
      {R"(ToNumber("-$5") + ToNumber("5 -") + ToNumber("12.$") + ToNumber("1,2,3"))", "125"},
      {"ToNumber(True) + ToNumber($2)", "3"},
      {R"(CCur("2.125"))", "$2.125"},
      {R"(ToNumber("0.5" + ReplicateString("0", 400)))", "0.5"},
      {R"(ToNumber("abc"))", "error 29325"},
      {R"(IsNumeric(",5"))", "true"},
      {R"(IsNumeric("") or IsNumeric(".") or IsNumeric("1e5") or IsNumeric("--5") or IsNumeric("5 5"))",
       "false"},
      {R"(IsNumeric("+1") or IsNumeric("1.2,3") or IsNumeric("$$1") or IsNumeric("("))", "false"},
      {R"(Val("12 34.5x"))", "1234.5"},
      {R"(Val("1-2-3"))", "-12"},
      {R"(Val("1.2.3") + Val("-.5") + Val("abc"))", "0.7"},
      {"CBool(0.001) and not CBool($0)", "true"},
  });
  FLFormatOptions options;
  // The configured symbol is matched without regard to case, and the dollar sign is still accepted
  // beside it.
  options.currency = {.thousands_separator = u".", .decimal_separator = u",", .currency_symbol = u"EUR"};
  ExpectCases(options, {
                           {R"(ToNumber("1.234,5 eur"))", "1234.5"},
                           {R"(ToNumber("$2"))", "2"},
                       });
}

// Fractions are cut, so 3999.9 is still in range and -0.5 becomes 0, which is written as an empty
// text. Higher forms are more concise: 499 shrinks from LDVLIV to VDIV to ID.
TEST(TextFunctions, RomanNumerals) {
  ExpectCases({
      {R"(Roman(1994) + " " + Roman(1994, 2) + " " + Roman(499, 4) + Roman(-0.5))", R"("MCMXCIV MXMIV ID")"},
      {R"(Roman(499, 1) + " " + Roman(499, 3) + " " + Roman(3999.9))", R"("LDVLIV VDIV MMMCMXCIX")"},
      {"Roman(4000)", "argument 1"},
      {"Roman(1, 5)", "argument 2"},
  });
}

// Rounding comes before wording, so 999999.5 becomes one million and -0.004 loses its negative.
// The fraction keeps its leading zeros, as in 007 / 1000.
TEST(TextFunctions, NumbersInWords) {
  ExpectCases({
      {"ToWords(1125.5)", R"("one thousand one hundred twenty-five and 50 / 100")"},
      {"ToWords(-2.675)", R"("negative two and 68 / 100")"},
      {"ToWords(-0.004)", R"("zero and 00 / 100")"},
      {"ToWords(999999.5, 0)", R"("one million")"},
      {"ToWords($3000000040.007, 3, 1)", R"("Three Billion Forty and 007 / 1000")"},
      {"ToWords(0.06, 1, 2)", R"("ZERO AND 1 / 10")"},
      {"ToWords(1, 11)", "error 29324"},
      {"ToWords(1, 0, 3)", "error 29363"},
      {"ToWords(10 ^ 40)", "error 29331"},
  });
}

}  // namespace
}  // namespace dictdriver
