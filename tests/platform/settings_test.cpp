/*
 * Checks reading and changing settings in an INI file whose folder is named by the environment
 * variable DICTDRIVER_SETTINGS. The fixture points the variable to a new temporary folder for each
 * test. Tests write the file directly, go through ReadSetting and the settings object, and compare
 * the raw contents where the layout of the file matters.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/folders.h"
#include "platform/path.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::platform {
namespace {

class SettingsFile : public testing::Test {
 protected:
  // Members are initialised before this body runs, so GetSettings() is called before the variable
  // is set and must not depend on it yet.
  SettingsFile() { setenv("DICTDRIVER_SETTINGS", folder_.path().c_str(), 1); }
  ~SettingsFile() override { unsetenv("DICTDRIVER_SETTINGS"); }

  std::string Contents() const { return std::string(AsChars(ReadWholeFile(folder_.PathOf(kSettingsFile)))); }

  kit::TemporaryDirectory folder_;
  Settings& settings_ = GetSettings();
};

TEST_F(SettingsFile, IsReadLeniently) {
  // No file exists yet. The reads below find the one written next, so its absence must not be
  // remembered.
  EXPECT_EQ(ReadSetting(u"A", u"key", u"default"), u"default");
  folder_.Write(u"Settings.INI",
                AsBytes("\uFEFF[ a ]\r\n;off=1\r\n KEY = \" x \" \r\nkey=second\n[B]\nsum=1=1"));
  // Spaces around sections and keys are ignored, and quotes keep those inside a value. Of two
  // equal keys the first counts, so "second" is not read.
  EXPECT_EQ(ReadSetting(u"A", u"key"), u" x ");
  // Only the first equals sign separates the key from its value.
  EXPECT_EQ(ReadSetting(u"b", u"sum"), u"1=1");
  EXPECT_EQ(ReadSetting(u"A", u";off", u"none"), u"none");
  EXPECT_EQ(ReadSetting(u"B", u"key", u"none"), u"none");
}

TEST_F(SettingsFile, ChangesLeaveTheOtherLinesAlone) {
  folder_.Write(kSettingsFile, AsBytes("; mine\n[A]\nx=1\n\n[B]\ny=2"));
  EXPECT_TRUE(settings_.Write(kSettingsFile, u"a", u"x", u"3"));
  // A leading space would be lost on reading, so the value is written in quotes.
  EXPECT_TRUE(settings_.Write(kSettingsFile, u"A", u"z", u" 4"));
  EXPECT_TRUE(settings_.Write(kSettingsFile, u"C", u"w", u"5"));
  EXPECT_TRUE(settings_.RemoveSection(kSettingsFile, u"B"));
  // A line break in a value would start a section of its own in the file, so the write is refused.
  EXPECT_FALSE(settings_.Write(kSettingsFile, u"A", u"x", u"1\n[Components]"));
  EXPECT_EQ(Contents(), "; mine\n[A]\nx=3\nz=\" 4\"\n\n[C]\nw=5\n");
}

TEST_F(SettingsFile, SurvivesAFullDisk) {
  folder_.Write(kSettingsFile, AsBytes("[A]\nx=1\n"));
  // Fails from the very first write, as none is let through before. Reading still works, which
  // Contents relies on.
  const kit::FaultyFileSystem full(
      kit::FaultyFileSystem::FailAfter(kit::FileOperation::kWrite, 0, FileError::kDiskFull));
  EXPECT_FALSE(settings_.Write(kSettingsFile, u"A", u"x", u"2"));
  EXPECT_EQ(Contents(), "[A]\nx=1\n");
  // No half-written file may stay beside the settings.
  EXPECT_EQ(folder_.Contents().size(), 1U);
}

// From the folder that was the working one when the name was first read: a host that changes folder later
// keeps its settings, and the modules that they name.
TEST_F(SettingsFile, MayBeNamedFromTheWorkingFolder) {
  folder_.Write(u"sub/settings.ini", AsBytes("[A]\nx=1\n"));
  folder_.Write(u"elsewhere/sub/settings.ini", AsBytes("[A]\nx=2\n"));
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  setenv("DICTDRIVER_SETTINGS", "./sub", 1);
  const CString read = ReadSetting(u"A", u"x");
  std::filesystem::current_path(folder_.path() / "elsewhere");
  // The file under "elsewhere" says 2, so reading 1 shows that "./sub" is not looked up again from
  // the new folder.
  const CString read_after_change = ReadSetting(u"A", u"x");
  const bool written = settings_.Write(kSettingsFile, u"A", u"y", u"2");
  // Restored before the checks, so that a failing one cannot leave later tests in the wrong
  // folder.
  std::filesystem::current_path(working);

  EXPECT_EQ(read, u"1");
  EXPECT_EQ(read_after_change, u"1");
  EXPECT_TRUE(written);
  EXPECT_EQ(AsChars(ReadWholeFile(folder_.PathOf(u"sub/settings.ini"))), "[A]\nx=1\ny=2\n");
  EXPECT_EQ(SettingsFolder(), JoinPath(folder_.PathOf(u"sub"), {}));
}

}  // namespace
}  // namespace dictdriver::platform
