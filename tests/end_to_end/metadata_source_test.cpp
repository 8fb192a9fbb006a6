// Logon data that names a metadata source: the dictionary comes from the component, not from a file.
#include <span>

#include "tests/end_to_end/fixture.h"
#include "tests/kit/metadata_component.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/raw_records.h"

namespace dictdriver::kit {
namespace {

using testing::ElementsAre;

// The driver saves a source only when it was given one, so the first logon data is written by hand.
Bytes LogonDataFor(const std::string& path, TextView source) {
  constexpr uint16_t kConnectionTag = 8221;
  constexpr uint16_t kMetadataSourceTag = 8275;
  constexpr size_t kConnectionSize = 684;
  constexpr size_t kPathOffset = 164;
  std::string connection(kConnectionSize, '\0');
  connection.replace(kPathOffset, path.size(), path);
  return Framed({{kConnectionTag, connection}, {kMetadataSourceTag, ToUtf8(source) + '\0'}});
}

// "Table: description" for each table.
Lines TablesOf(const HostSession& session) {
  DbTableInfo** tables = nullptr;
  uint32_t count = 0;
  Require(Call(Driver().DbFetchTableList, session.handle(), 0, 0, 0, &tables, &count));
  Lines lines;
  for (const DbTableInfo* table : std::span(tables, count)) {
    lines.push_back(ToUtf8(table->name) + ": " + ToUtf8(ViewOf(table->description)));
  }
  Driver().DbFreeTableList(&count, tables);
  return lines;
}

class MetadataSource : public EndToEnd {
 protected:
  MetadataSource() { settings_.Set(u"Components", u"MetadataComponent", FromUtf8(TEST_METADATA_MODULE)); }

  FakeSettings settings_;
};

TEST_F(MetadataSource, LeadsToTheCatalogueOfTheNamedViewAndIsSavedAgain) {
  ASSERT_EQ(session_.LogOn({}, LogonDataFor("shop.dct\nSales", u"server/")), DB_OK);
  EXPECT_THAT(TablesOf(session_), ElementsAre("Buyers: About Buyers", "Totals: About Totals"));
  // The component supplies no physical tables for the fields to stand for.
  EXPECT_THROW(session_.Catalogue(), std::runtime_error);

  HostSession later;
  ASSERT_EQ(later.LogOn({}, session_.logon_data()), DB_OK);
  EXPECT_EQ(TablesOf(later), TablesOf(session_));
}

TEST_F(MetadataSource, YieldsToAContainerAtTheSamePath) {
  dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()));
  ASSERT_EQ(session_.LogOn({}, LogonDataFor(WriteDictionary(), u"server/")), DB_OK);
  EXPECT_THAT(TablesOf(session_), ElementsAre("People: "));
}

TEST_F(MetadataSource, FailsTheLogonWhenTheComponentRefusesOrIsMissing) {
  const auto log_on = [](const std::string& path, TextView source) {
    return HostSession().LogOn({}, LogonDataFor(path, source));
  };
  EXPECT_EQ(log_on("shop.dct\nSales", kMetadataSourceSecured), DB_INVALID_LOGON);
  EXPECT_EQ(log_on("shop.dct\nPayroll", u"server/"), DB_INVALID_LOGON);
  settings_.Set(u"Components", u"MetadataComponent", u"");
  EXPECT_EQ(log_on("shop.dct\nSales", u"server/"), DB_INVALID_LOGON);
}

}  // namespace
}  // namespace dictdriver::kit
