/*
 * Checks searching, editing, wildcards, paths, number formatting and the shared string classes.
 * Most cases are tables of input and expected result, chosen at the points where a simpler method
 * would give another answer. Conversions to narrow text depend on a code page, which a scoped fake
 * switches until the end of the test, so the order of statements matters there.
 */
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/kit/platform_fakes.h"
#include "tolib/ansi_text.h"
#include "tolib/number_text.h"
#include "tolib/path_text.h"
#include "tolib/sstringimpl.h"
#include "tolib/text_compare.h"
#include "tolib/text_util.h"
#include "tolib/wildcard.h"

namespace dictdriver {
namespace {

TEST(Text, IsSearchedAsTheLocaleCompares) {
  EXPECT_TRUE(StartsWithText(u"Abcdef", u"abc", false));
  EXPECT_FALSE(StartsWithText(u"Abcdef", u"abc", true));
  EXPECT_TRUE(EndsWithText(u"report.DBF", u".dbf", false));
  EXPECT_FALSE(EndsWithText(u"bf", u".dbf", false));
  EXPECT_EQ(FindText(u"subtotal TOTAL", u"total", false), 3U);
  // The last argument asks for whole words, so the match inside "subtotal" at 3 is passed over.
  EXPECT_EQ(FindText(u"subtotal TOTAL", u"total", false, true), 9U);
  EXPECT_EQ(FindText(u"subtotal TOTAL", u"total", true, true), std::nullopt);
  EXPECT_EQ(FindText(u"", u"", true), 0U);
}

TEST(Text, SmallEdits) {
  EXPECT_EQ(TrimWhiteSpace(u"  ab\t"), u"ab");
  // Only blanks and tabs are trimmed; a line break ends the trimming.
  EXPECT_EQ(TrimWhiteSpace(u" \nab\r"), u"\nab\r");
  CString text = u"aaa";
  // Inserted text is not searched again, or this would never end: "aaa" becomes "aab" plus the
  // remaining "a", one replacement.
  EXPECT_EQ(ReplaceAll(text, u"aa", u"aab"), 1U);
  InsertCharAt(text, 4, u'!');
  // The text now has five characters. Inserting at its end is allowed, but position 6 lies beyond
  // it and is ignored.
  InsertCharAt(text, 6, u'?');
  EXPECT_EQ(text, u"aaba!");
  EXPECT_EQ(DuplicateAnsiAsWide(std::string_view("ab\0c", 4)), u"ab");
  const kit::ScopedCodePage japanese(932);
  // The first two characters take 1 + 2 bytes. The third needs two more and exceeds the limit of
  // 4, so it is left out whole instead of being split.
  EXPECT_EQ(ConvertWideToAnsi(u"a日本", 4), "a\x93\xFA");
}

TEST(Text, Wildcards) {
  // A backslash makes the next character literal; one at the very end of the pattern is ignored.
  // For "*a?" the first "a" of "abcab" leads nowhere, so the star has to try a later one.
  const std::tuple<TextView, TextView, bool> cases[] = {
      {u"ab", u"a*b", true}, {u"axbxb", u"a*b", true}, {u"abx", u"a*b", false}, {u"", u"*", true},
      {u"", u"?", false},    {u"*", u"\\*", true},     {u"x", u"\\*", false},   {u"a\\", u"a\\\\", true},
      {u"a", u"a\\", true},  {u"abcab", u"*a?", true}, {u"A", u"a", false},     {u"ab", u"**b*", true},
  };
  for (const auto& [text, pattern, matches] : cases)
    EXPECT_EQ(MatchWildcardExact(text, pattern), matches) << ToUtf8(pattern);
  // With these characters "%" matches "mile", "!_" is a literal underscore, "_" matches the 1, and
  // "*" is an ordinary character.
  EXPECT_TRUE(MatchWildcard(u"Émile_1*", u"é%!__*", false, {u'_', u'%', u'!'}));

  // A matcher that returns to every earlier star, or recurses for each one, would not get through
  // this. Going back to the latest star is enough.
  CString hostile;
  for (int i = 0; i < 100'000; ++i) hostile += u"*a";
  EXPECT_FALSE(MatchWildcardExact(CString(200'000, u'a'), hostile + u"b"));
}

TEST(Text, PathsSplitWhole) {
  const PathParts parts = SplitPath(u"D:\\dir/sub\\file.name.txt");
  EXPECT_EQ(std::tie(parts.drive, parts.directory, parts.name, parts.extension, parts.flags),
            std::make_tuple(u"D:", u"\\dir/sub\\", u"file.name", u".txt", 30U));
  // The flags add up: a drive alone gives 16 and a folder alone 8, so the 30 above is 16 + 8 + 4 +
  // 2. The dot in "a.b\" belongs to the folder and counts as no extension.
  for (const auto& [path, flags] : {std::pair{u"*.dbf", 7U}, {u"D:", 16U}, {u"a.b\\", 8U}, {u".cfg", 6U}}) {
    EXPECT_EQ(SplitPath(path).flags, flags);
  }
  EXPECT_EQ(SplitPath(CString(300, u'd') + u"/x").directory.size(), 301U);
  EXPECT_EQ(MakePath(u"D", u"dir", u"a", u"txt"), u"D:dir\\a.txt");
}

TEST(Numbers, ParseAsFarAsTheyGo) {
  const CString zeros(400, u'0');
  const std::tuple<CString, double, bool> cases[] = {
      {u"  -12.50", -12.5, true}, {u"1.2.3", 1.2, false}, {u"12 ", 12, false}, {u"-", 0, false},
      {u".", 0, false},           {u"+5", 0, false},      {u"- 5", 0, false},  {u"1.5" + zeros, 1.5, true},
  };
  for (const auto& [text, value, ok] : cases) {
    EXPECT_NEAR(ParseDecimalNumber(text).value, value, 1e-12);
    EXPECT_EQ(ParseDecimalNumber(text).ok, ok) << ToUtf8(text);
  }
  // 1 followed by 400 zeros exceeds the range of a double, whereas the same zeros after a decimal
  // point are harmless.
  EXPECT_FALSE(ParseDecimalNumber(u"1" + zeros).ok);
  EXPECT_EQ(ParseNumber(u"1,5", u',').value, 1.5);
}

TEST(Numbers, Digits) {
  // Halves round away from zero, so 2.5 gives 3. A value that rounds to nothing prints as a bare
  // "0", unlike a true zero with its decimals. Beyond 15 significant digits zeros are written,
  // which hides the binary remainder of 0.1.
  const std::tuple<double, uint16_t, const char*, const char*> cases[] = {
      {123.45, 2, "123.45", "1.23e+002"},
      {123.45, 0, "123", "1e+002"},
      {0.05, 3, "0.050", "5.000e-002"},
      {2.5, 0, "3", "3e+000"},
      {0.5, 0, "1", "5e-001"},
      {0.004, 2, "0", "4.00e-003"},
      {0.006, 2, "0.01", "6.00e-003"},
      {9.996, 2, "10.00", "1.00e+001"},
      {0, 2, "0.00", "0.00e+000"},
      {0.1, 18, "0.100000000000000000", "1.000000000000000000e-001"},
      {123456789012345678.0, 1, "123456789012346000.0", "1.2e+017"},
  };
  for (const auto& [value, decimals, fixed, scientific] : cases) {
    EXPECT_EQ(ToUtf8(FormatFixedDigits(value, decimals, true)->text), fixed);
    EXPECT_EQ(ToUtf8(FormatScientificDigits(value, decimals, true)->text), scientific);
  }
  // With false the number counts as already scaled by the decimals: 12345 with two is 123.45. The
  // sign is reported apart from the digits.
  const std::optional<DigitText> scaled = FormatFixedDigits(-12345, 2, false);
  EXPECT_TRUE(scaled->negative && scaled->text == u"123.45");
  EXPECT_FALSE(FormatFixedDigits(HUGE_VAL, 2, true) || FormatScientificDigits(std::nan(""), 2, true));
  EXPECT_EQ(FormatInt16(-5, true, 3) + FormatUInt16(5, false, 2), u"-05 5");
}

TEST(Numbers, SignificantDigitsSpareWhatCannotBeScaled) {
  // The sum is -0.30000000000000004 in binary; rounding brings back the nearest double to -0.3.
  // Tiny and infinite values come back unchanged.
  EXPECT_EQ(RoundTo15SignificantDigits(-0.1 - 0.2), -0.3);
  EXPECT_EQ(RoundTo15SignificantDigits(-299.99999999999994), -300);
  EXPECT_EQ(RoundTo15SignificantDigits(1e-300), 1e-300);
  EXPECT_EQ(RoundTo15SignificantDigits(HUGE_VAL), HUGE_VAL);
}

TEST(SharedStrings, ShareUntilOneChanges) {
  const CSStringW original(u"\u3000 Äb C \n");
  CSStringW copy = original;
  EXPECT_EQ(copy.c_str(), original.c_str());
  // The first change separates the copy from the original, which must keep its blanks and
  // capitals, as checked below.
  copy.Append(u" ");
  copy.Trim();
  copy.MakeLower();
  // Trimming also removes the wide blank U+3000. Lowering changes C but leaves the capital with
  // the umlaut alone.
  EXPECT_EQ(copy.view(), u"Äb c");
  EXPECT_EQ(original.Right(4).view(), u" C \n");
  copy.Delete(1, 2);
  // Inserts the string into itself, so its own text must stay readable while the buffer grows. A
  // position past the end appends.
  copy.Insert(99, copy.view());
  EXPECT_EQ(copy.Left(9).view(), u"ÄcÄc");
  EXPECT_EQ(copy.FindLast(u"Ä"), 2U);
}

TEST(SharedStrings, TheNarrowFormKnowsItsCodePage) {
  CSStringA western = ToNarrow(CSStringW(u"äµ"));
  // The narrow form does change accented letters, as its code page defines them; µ stays because
  // that page has no capital for it.
  western.MakeUpper();
  EXPECT_EQ(ToWide(western).view(), u"Äµ");
  const kit::ScopedCodePage japanese(932);
  EXPECT_EQ(ToNarrow(CSStringW(u"表\\")).Find("\\"), 2U)
      << "the second byte of the first character is a backslash too";
}

}  // namespace
}  // namespace dictdriver
