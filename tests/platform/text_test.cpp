/*
 * Pins down how text converts between UTF-16, UTF-8 and ANSI code pages, and how it collates.
 * Tests that depend on the settings, the code page or the locale first put a scoped substitute in
 * place.
 */
#include "platform/text.h"

#include <numeric>

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/collation.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::platform {
namespace {

TEST(Utf8, RoundTripsAndReplacesWhatIsMalformed) {
  EXPECT_EQ(ToUtf8(u"aé€😀"), "aé€😀");
  EXPECT_EQ(FromUtf8("aé€😀"), u"aé€😀");
  // The parenthesis cannot continue 0xC3, so it survives behind the replacement character; the
  // cut-off pair F0 9F yields one replacement, not two.
  EXPECT_EQ(FromUtf8("a\xC3(\xF0\x9F"), u"a\uFFFD(\uFFFD");
  EXPECT_EQ(ToUtf8(CString{0xD83D, u'x'}), "\uFFFDx");
}

TEST(CodePage, EveryByteOfASingleBytePageRoundTrips) {
  std::string bytes(256, '\0');
  std::iota(bytes.begin(), bytes.end(), '\0');
  for (const uint32_t page : {kSystemCodePage, 437U, 874U, 1250U, 1253U, 1255U}) {
    EXPECT_EQ(ToAnsi(FromAnsi(bytes, page), page), bytes) << page;
  }
  // Windows-1252 leaves 0x81 unassigned. It maps to U+0081, since a replacement character would
  // lose the byte on the way back.
  EXPECT_EQ(FromAnsi("\x80\x81\xE9"), u"€\x81é");
  EXPECT_EQ(ToAnsi(u"aЖ"), "a?");
}

TEST(CodePage, ComesFromTheSettingsAndIsNeverUtf8) {
  kit::FakeSettings settings;
  // Page 65001 is UTF-8, and falls back to 1252 just as the unusable settings do.
  for (const auto& [setting, page] :
       {std::pair(u"1251", 1251U), {u"65001", 1252U}, {u"7", 1252U}, {u"x", 1252U}}) {
    const kit::ScopedCodePage read_again(kSystemCodePage);
    settings.Set(kSystemSection, u"CodePage", setting);
    EXPECT_EQ(SystemCodePage(), page);
  }
}

TEST(CodePage, KeepsTwoByteCharactersWhole) {
  const kit::ScopedCodePage japanese(932);
  const std::string bytes = "a\x95\x5C\x93\xFA";
  EXPECT_EQ(FromAnsi(bytes), u"a表日");
  EXPECT_EQ(ToAnsi(u"a表日"), bytes);
  // A fourth byte would be the lead byte 0x93 without its trail, so the prefix stops at three.
  EXPECT_EQ(AnsiPrefix(bytes, 4), "a\x95\x5C");
  EXPECT_EQ(FromAnsi("a\x95"), u"a?");
}

TEST(Collation, OrdersLinguisticallyEvenInThePosixLocale) {
  const kit::ScopedLocale locale("POSIX");
  const TextView ascending[] = {u"",  u" z", u"1",   u"a",    u"a\x01", u"A",
                                u"á", u"b",  u"con", u"coop", u"co-op", u"cop"};
  for (size_t i = 0; i < std::size(ascending); ++i) {
    for (size_t j = 0; j < std::size(ascending); ++j) {
      // The difference gives -1, 0 or 1: for i = 2 and j = 5 it is 0 - 1 = -1. Both orders of each
      // pair are tried.
      EXPECT_EQ(Collate(ascending[i], ascending[j], Case::kRespect), (i > j) - (i < j)) << i << " " << j;
    }
  }
}

TEST(Collation, KeysAreEqualExactlyWhenTheTextsAre) {
  const TextView texts[] = {u"resume", u"RESUME", u"résumé", u"re-sume", u"RE-SUME", u"res-ume", u"re'sume"};
  EXPECT_EQ(Collate(u"re-sume", u"RE-SUME", Case::kIgnore), 0);
  EXPECT_NE(Collate(u"resume", u"résumé", Case::kIgnore), 0);
  for (const Case mode : {Case::kIgnore, Case::kRespect}) {
    for (const TextView a : texts) {
      for (const TextView b : texts)
        EXPECT_EQ(CollationKey(a, mode) == CollationKey(b, mode), Collate(a, b, mode) == 0);
    }
  }
}

TEST(Collation, FollowsTheUsersLocale) {
  const kit::ScopedLocale swedish("sv_SE.UTF-8");
  // Swedish puts ä after z, where many locales sort it with a.
  EXPECT_EQ(Collate(u"ä", u"z", Case::kIgnore), 1);
}

}  // namespace
}  // namespace dictdriver::platform
