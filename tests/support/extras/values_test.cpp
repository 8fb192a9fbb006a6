/*
 * Tests a bit array, an element pool, a text encoding and assorted text helpers at the points
 * where sizes and boundaries matter. The pool and the encoder are driven through loops, and the
 * other results are compared with values written out by hand. Locale and code page are set by
 * scoped objects, so the calls that depend on them must come after those in the same test.
 */
#include <array>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "platform/archive.h"
#include "tests/kit/platform_fakes.h"
#include "tolib/extras/ansi_buffers.h"
#include "tolib/extras/arrays.h"
#include "tolib/extras/block_allocator.h"
#include "tolib/extras/text_encoder.h"
#include "tolib/extras/text_format.h"
#include "tolib/extras/text_scan.h"

namespace dictdriver {
namespace {

TEST(BitArray, MovesRunsAndIsStored) {
  CSBitArray bits;
  // Bits count from the low end. Those past 12 are dropped, so 0xF0 leaves nothing behind when the
  // size grows to 16.
  ASSERT_TRUE(bits.SetBytes(12, Bytes{0b1011, 0xF0}));
  // Eight bits go from 0 to 2, overlapping their source: 1011 becomes 101111, with the two lowest
  // bits as they were.
  bits.Move(0, 2, 8);
  ASSERT_TRUE(bits.SetSize(16));
  EXPECT_THROW(bits.Move(0, 9, 8), CInvalidArgException);

  Bytes stored;
  CArchive out = CArchive::Storing(stored);
  bits.Serialize(out);
  EXPECT_EQ(stored, (Bytes{16, 0, 0, 0, 2, 0, 0, 0, 0b101111, 0}));

  CSBitArray loaded;
  CArchive in = CArchive::Loading(stored);
  loaded.Serialize(in);
  EXPECT_TRUE(loaded.Test(5) && !loaded.Test(4));
  // 200 bits would need 25 bytes, but the archive holds 2.
  stored[0] = 200;
  CArchive damaged = CArchive::Loading(stored);
  EXPECT_EQ(loaded.DoSerialize(damaged), CSErrorCode::kArchiveBadIndex);
}

TEST(BlockAllocator, ReusesElementsAndReturnsEmptyBlocks) {
  CSBlockAllocator pool(5, 3);
  std::set<void*> elements;
  for (int i = 0; i < 9; ++i) elements.insert(std::memset(pool.Allocate(), 1, 5));
  ASSERT_EQ(elements.size(), 9U);
  pool.Free(*elements.rbegin());
  EXPECT_EQ(pool.Allocate(), *elements.rbegin());
  // The element was filled with 1 before, so a 0 shows that Allocate clears reused memory.
  EXPECT_EQ(static_cast<char*>(*elements.rbegin())[4], 0);
  EXPECT_EQ(pool.GetBlockCount(), 3U);
  for (void* element : elements) pool.Free(element);
  EXPECT_EQ(pool.GetBlockCount(), 0U);
}

TEST(TextEncoder, EveryByteComesBack) {
  CString text;
  // text gets c after the body has run, so the last round encodes 0 to 255. The loop ends with 256
  // added, which does not fit a byte.
  for (char16_t c = 0; c <= 256; text += c++) {
    const CString encoded = *EncodeText(text);
    ASSERT_EQ(encoded.size(), (text.size() + 2) / 3 * 4 + 4);
    ASSERT_EQ(DecodeText(encoded), text);
  }
  EXPECT_EQ(EncodeText(text), std::nullopt);
  EXPECT_EQ(DecodeText(*EncodeText(u"abc") + u"0000"), std::nullopt);
  EXPECT_EQ(DecodeText(u"000z"), std::nullopt);
}

TEST(TextExtras, TakeApart) {
  EXPECT_EQ(SplitTextToList(u";a, b;;", u";, "), (std::vector<TextView>{u"a", u"b"}));
  EXPECT_EQ(SplitAtSeparator(u"a.b.c", u'.', Occurrence::kLast).first, u"a.b");
  EXPECT_EQ(FindLastText(u"a-b-c", u"-"), u"-c");
  EXPECT_EQ(FindLastText(u"abc", u"-"), u"");
  EXPECT_EQ(FindNextPlaceholder(u"5%% of %1s."), u"%1s.");
  // A mixed pair is one break of length 2, two equal characters are separate breaks: 2 * 10 + 1 =
  // 21.
  EXPECT_EQ(LineBreakLength(u"\n\rx") * 10 + LineBreakLength(u"\n\n"), 21U);
  EXPECT_EQ(GetCharType(u'a'), kLowerChar | kHexDigitChar | kAlphaChar);
}

TEST(TextExtras, Format) {
  // %12 is another placeholder, and inserted text is not searched again.
  EXPECT_EQ(ReplacePlaceholderText(u"%1 %12 %1", 1, u"%1x"), u"%1x %12 %1x");
  EXPECT_EQ(ColourToHtmlText(0x0A80FF), u"#ff800a");
  EXPECT_EQ(EscapeHtmlText(u"<a b='&lt;'>"), u"&lt;a b=&apos;&amp;lt;&apos;&gt;");
  // A sign, 309 digits, the point and 2 decimals make 313.
  EXPECT_EQ(FormatDoubleText(u'.', -1.7e308, 2, true).size(), 313U);
  const kit::ScopedLocale german("de_DE");
  EXPECT_EQ(FormatDoubleTextLocale(1234.5678, 6, false), u"1234,57");
  EXPECT_EQ(ParseNumberLocale(u"1,5").value, 1.5);
}

TEST(TextExtras, BuffersNeverHoldHalfACharacter) {
  const kit::ScopedCodePage japanese(932);
  std::array<char, 5> narrow{};
  CopyTextNA(narrow, "a");
  // The array holds 4 bytes and the terminator. The a and one two-byte character take 3; the
  // second would need 5, so it is left out whole.
  AppendTextNA(narrow, "\x93\xFA\x96\x7B");
  EXPECT_STREQ(narrow.data(), "a\x93\xFA");
  std::array<char16_t, 3> wide{};
  EXPECT_TRUE(ConvertAnsiToWideBuffer(wide, narrow.data()));
  EXPECT_EQ(TextView(wide.data()), u"a日");
  EXPECT_FALSE(ConvertAnsiToWideBuffer(wide, "abc"));
  EXPECT_EQ(wide[0], 0);
}

}  // namespace
}  // namespace dictdriver
