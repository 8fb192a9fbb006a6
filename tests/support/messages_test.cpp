/*
 * Checks how message templates are filled in, cut to a limit and shown. Formatting is tested
 * directly, while message boxes are captured as lines of text by a fake that must exist before the
 * first report.
 */
#include "tolib/messages.h"

#include <gtest/gtest.h>

#include "tests/kit/platform_fakes.h"

namespace dictdriver {
namespace {

TEST(Messages, PlaceholdersAreNumberedAndTyped) {
  // The letter decides the width: d keeps the low 16 bits, so 70000 becomes 70000 - 65536 = 4464,
  // while l prints it whole.
  EXPECT_EQ(FormatMessageTemplate(u"%2s and %1d, 100%% %3c%4l", {70000, u"text", u'#', 70000}),
            u"text and 4464, 100% #70000");
  // Numbers must run from 1 without gaps or repeats, and each letter must suit its argument;
  // otherwise there is no text at all.
  for (const TextView bad :
       {u"%1d %1d", u"%2s", u"%1x", u"50%", u"%1", u"%0d", u"%1s", u"%1d%2d", u"%1d%2s%3s", u"%11d"}) {
    EXPECT_EQ(FormatMessageTemplate(bad, {7, u"text"}), std::nullopt) << ToUtf8(bad);
  }
}

TEST(Messages, WhatDoesNotFitIsCut) {
  // After "[" seven places remain: four letters and the dots. In the next case only three remain,
  // too few for a letter plus dots, so the argument is dropped and the final "." still fits.
  EXPECT_EQ(FormatMessageTemplate(u"[%1s]", {u"abcdefgh"}, 8), u"[abcd...");
  EXPECT_EQ(FormatMessageTemplate(u"12345%1s.", {u"abcdefgh"}, 8), u"12345.");
  EXPECT_EQ(FormatMessageTemplate(u"%1s", {CString(600, u'x')})->size(), 511U);
}

TEST(Messages, BoxesFallBackOrStayAway) {
  kit::CapturedMessages shown;
  ReportError(CSErrorCode::kDictionaryTooNew, {u"a.dc5"});
  ReportError(CSErrorCode::kOutOfMemory);
  ReportOutOfMemory();
  // An id without text shows no box and returns false, hence four lines for five calls.
  EXPECT_FALSE(MessageBoxFromIds(message::kConnection, 12289, platform::MessageSeverity::kWarning));
  EXPECT_TRUE(MessageBoxFromIds(message::kConnection, message::kUserId, platform::MessageSeverity::kWarning));
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"Error: Error code 28842", "Error: Error code 14594",
                                                   "Error: Error code 14594", "Connection: User ID"}));
}

TEST(Messages, TheOwnTableHasTheBooleanTextsButNoNames) {
  CString texts;
  for (MessageId id = 20576; id <= 20585; ++id) texts += LoadFormattedMessage(id) + u' ';
  EXPECT_EQ(texts, u"False True F T No Yes N Y 0 1 ");
  for (const MessageId id : {4357, 17115, 17116}) EXPECT_EQ(SafeLoadString(id), std::nullopt);
}

}  // namespace
}  // namespace dictdriver
