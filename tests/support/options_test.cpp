/*
 * Checks how options are read from the settings, corrected, cached and saved. A DesignerOptions
 * object reads a group when it is first asked for and hands out a reference to its cached copy, so
 * changes reach the settings only through SaveAll, and a second object is needed to see what was
 * stored. The settings themselves are a fake owned by the fixture. The last test covers the order
 * in which user, machine and caller supply a value.
 */
#include "tolib/options.h"

#include <gtest/gtest.h>

#include "tests/kit/platform_fakes.h"
#include "tolib/app.h"
#include "tolib/extras/designer_options.h"
#include "tolib/extras/registry.h"
#include "tolib/os_util.h"
#include "tolib/profile.h"

namespace dictdriver {
namespace {

class Options : public testing::Test {
 protected:
  void Set(TextView section, std::initializer_list<std::pair<TextView, TextView>> entries) {
    // Goes straight to the file the application reads, bypassing the option classes, so that
    // unusual texts can be planted. Call it before the group in question is first read.
    for (const auto& [key, value] : entries) settings_.Write(u"dictdriver.INI", section, key, value);
  }

  kit::FakeSettings settings_;
  DesignerOptions root_;
};

TEST_F(Options, AreReadOnce) {
  EXPECT_EQ(root_.GetDatabaseOptions().browse_timeout, 5000U);
  EXPECT_EQ(root_.GetReportDirectoryCache(), GetPersonalFolderPath());
  Set(u"DatabaseServer", {{u"BrowseTimeout", u"7"}});
  // The group was cached by the first call, so the new entry is seen only by a new object. The
  // entry is in seconds and the field in milliseconds: 7 becomes 7000.
  EXPECT_EQ(root_.GetDatabaseOptions().browse_timeout, 5000U);
  EXPECT_EQ(DesignerOptions().GetDatabaseOptions().browse_timeout, 7000U);
}

TEST_F(Options, FollowTheirRules) {
  Set(u"DatabaseOptions", {{u"IndexSpeed", u"No"},
                           {u"GroupingOnServer", u"Yes"},
                           {u"SaveDataWithReport", u"No"},
                           {u"CaseSensitiveSQLData", u"yes"},
                           {u"DisplayDBFieldBy", u"Description"},
                           {u"LinkMethod", u"linkbykey"}});
  Set(u"DatabaseServer", {{u"NRecordsThreshold", u"65537"}});
  Set(u"FetchOptions", {{u"TableNameLike", CString(200, u'x')}});
  Set(u"ReportView", {{u"GridSize", u"10"},
                      {u"AutosaveInterval", u"30"},
                      {u"SuppressedFieldTextColour", u"0x00FF00"},
                      {u"SuppressedFieldBackColour", u"white"}});

  const DatabaseOptions& database = root_.GetDatabaseOptions();
  // Grouping on the server was asked for but needs index speed, which is off; summaries likewise
  // depend on saving data. The last flag is off because "yes" is not "Yes": the case of a value
  // counts.
  EXPECT_FALSE(database.index_speed || database.grouping_on_server || database.save_summaries_with_report ||
               database.case_sensitive_sql_data);
  EXPECT_EQ(database.display_db_field_by, FieldDisplay::kDescription);
  // "linkbykey" is not recognised for the same reason, and the link method comes out as kByName.
  EXPECT_EQ(database.link_method, LinkMethod::kByName);
  // Only the low 16 bits are kept: 65537 - 65536 = 1.
  EXPECT_EQ(database.n_records_threshold, 1);
  // A pattern of 200 characters is cut to 128.
  EXPECT_EQ(database.table_name_like.size(), 128U);

  const NewReportOptions& report = root_.GetNewReportOptions();
  EXPECT_EQ(report.grid_size, 120U);
  EXPECT_EQ(report.autosave_interval, 60U);
  EXPECT_EQ(report.suppressed_field_text_colour, 0xFF00U);
  EXPECT_EQ(report.suppressed_field_back_colour, 0xFFFFFFU);
}

TEST_F(Options, SurviveASave) {
  root_.GetDatabaseOptions().link_method = LinkMethod::kByKey;
  root_.GetNewReportOptions().suppressed_field_back_colour = 0xABCDEF;
  root_.Get<MainFrameOptions>().placement = {-1, 2, 30, 400};
  root_.Get<NewObjectOptions>().text.visible = false;
  // Groups are saved whole, including fields nobody changed. The untouched timeout of 5000 is
  // therefore written too, converted back to 5 seconds.
  ASSERT_TRUE(root_.SaveAll());
  EXPECT_EQ(GetAppProfileString(u"ReportView", u"SuppressedFieldBackColour"), u"0xabcdef");
  EXPECT_EQ(GetAppProfileInt(u"DatabaseServer", u"BrowseTimeout", 0), 5);

  DesignerOptions later;
  EXPECT_EQ(later.GetDatabaseOptions().link_method, LinkMethod::kByKey);
  // The negative coordinate must survive the way through text.
  EXPECT_EQ(later.Get<MainFrameOptions>().placement, (OptionRect{-1, 2, 30, 400}));
  EXPECT_TRUE(later.Get<NewObjectOptions>().field.visible && !later.Get<NewObjectOptions>().text.visible);
}

TEST_F(Options, TheMachineGivesDefaultsToAnApplicationWithAKey) {
  // Without a registry key the application has no machine section to write to, so the call fails.
  EXPECT_FALSE(WriteMachineOptionDword(u"S", u"A", 1));
  CSApp::Instance().SetRegistryKey(u"Maker");
  EXPECT_TRUE(WriteMachineOptionDword(u"S", u"A", 1));
  EXPECT_EQ(platform::ReadSetting(u"SOFTWARE\\Maker\\dictdriver\\S", u"A"), u"1");
  // The machine's value replaces the caller's default of 9, and the user's own entry then takes
  // precedence over both.
  EXPECT_EQ(GetAppProfileInt(u"S", u"A", 9), 1);
  Set(u"S", {{u"A", u"2"}});
  EXPECT_EQ(GetAppProfileInt(u"S", u"A", 9), 2);
  // The application object is shared, so a key left set would change where later tests read their
  // defaults.
  CSApp::Instance().SetRegistryKey({});
}

}  // namespace
}  // namespace dictdriver
