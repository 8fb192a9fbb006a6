/*
 * Opens dictionaries through a metadata component, a module named in the settings, instead of from
 * a container file. The source string picks how the test component behaves: it serves a shop,
 * reports a version, refuses, or fails at a chosen call. OpenFrom goes the public way by path,
 * while OpenOverPhysicalTables first fills in physical tables so that fields have something to
 * bind to. The tests then compare outlines and look at refusals and messages.
 */
#include "platform/contracts/metadata.h"

#include "dictionary/model/process_settings.h"
#include "physdb/schema/table_kinds.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tests/kit/metadata_component.h"

namespace dictdriver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MetadataTest : public ModelTest {
 protected:
  // The module has to be in the settings before the first open, so it is set here and not in the
  // single tests.
  MetadataTest() { settings_.Set(u"Components", u"MetadataComponent", FromUtf8(TEST_METADATA_MODULE)); }

  // A line break separates the document's path from the name of the view to open.
  static RefPtr<Dictionary> OpenFrom(TextView source, TextView path = u"shop.dct\nSales") {
    return OpenDictionaryByPath(path, u"en", source);
  }

  // The component supplies no physical tables, so its fields can bind only to those that are there already.
  static RefPtr<Dictionary> OpenOverPhysicalTables(TextView source) {
    RefPtr<Dictionary> dictionary = MakeRef<Dictionary>();
    PhysDbTableList& list = dictionary->GetPhysicalTableList();
    for (const auto& [name, column] : {std::pair(u"Orders", u"Customer"), std::pair(u"Customers", u"Name")}) {
      PhysDbTable& table = list.AddTable(CreatePhysicalTable(PhysDbTableKind::kFile, list, kNewID));
      table.SetName(name);
      // The field goes in before the index, because the index refers to its key fields by pointer
      // and the table owns them.
      PhysDbField& id =
          table.AddField(std::make_unique<PhysDbField>(&table, kNewID, PhysDbFieldDescription{u"Id"}));
      table.AddField(std::make_unique<PhysDbField>(&table, kNewID, PhysDbFieldDescription{column}));
      table.AddIndex(
          std::make_unique<PhysDbIndex>(table, kNewID, PhysDbIndexDescription{.key_fields = {&id}}));
    }
    return dictionary->OpenThroughMetadataComponent(source, u"shop.dct", u"Sales") ? dictionary : nullptr;
  }

  // Walking both views loads their tables and links, so two outlines agree only if the lazily read
  // parts agree too.
  static std::vector<std::string> WholeOutline(Dictionary& dictionary) {
    std::vector<std::string> lines = Outline(DefaultView(dictionary));
    for (const std::string& line : Outline(*dictionary.GetView(0))) lines.push_back(line);
    return lines;
  }
};

TEST_F(MetadataTest, OpensTheNamedViewAndIsNeverShared) {
  Dictionary& dictionary = Keep(OpenFrom(u"server/"));
  EXPECT_EQ(dictionary.GetName(), u"shop.dct");
  EXPECT_EQ(dictionary.GetSourceString(), u"server/");
  EXPECT_FALSE(dictionary.IsModified());
  EXPECT_TRUE(dictionary.GetTables().TablesWithoutFiles());
  ASSERT_EQ(dictionary.GetViewCount(), 1u);
  EXPECT_EQ(dictionary.GetView(0)->GetName(), u"");
  EXPECT_EQ(dictionary.GetView(0)->FindTableByName(u"Buyers")->GetHelpText(), u"About Buyers");

  // Opening the same source again makes a second component, and the dictionary is not found by its
  // path in the list of open ones.
  EXPECT_NE(Keep(OpenFrom(u"server/")).GetMetadataComponent(), dictionary.GetMetadataComponent());
  EXPECT_FALSE(FindOpenDictionary(dictionary.GetFilePath()->GetFullPath()));
  Dictionary& stock = Keep(OpenFrom(u"server/", u"shop.dct\nStock.old"));
  EXPECT_THAT(Outline(*stock.GetView(0)), IsEmpty());
  EXPECT_TRUE(stock.GetTables().TablesWithoutFiles()) << "the view's name is no part of the extension";
  // The component knows "Sales"; view names are matched by exact case.
  EXPECT_FALSE(OpenFrom(u"server/", u"shop.dct\nsales"));
}

TEST_F(MetadataTest, LoadsFieldsAndKeysFromTheComponent) {
  Dictionary& dictionary = Keep(OpenOverPhysicalTables(u"server/"));
  // The lines of the default view come first, then those of the opened one, which is why the link
  // appears twice.
  EXPECT_THAT(WholeOutline(dictionary),
              ElementsAre("Orders: Id=Orders.Id Customer=Orders.Customer",
                          "Customers: Id=Customers.Id Name=Customers.Name",
                          "Orders--->Customers: Customer [4] Id", "Buyers: Who=Customers.Name",
                          "Totals: =", "Orders--->Customers: Customer [4] Id", "Logo at D:\\art\\Logo.bmp"));
  DictionaryView& view = *dictionary.GetView(0);
  EXPECT_EQ(view.FindFieldByQualifiedName(u"Buyers.Who")->GetUserType(), 7);
  EXPECT_EQ(view.GetLink(0)->GetLookupType(), 2);
  EXPECT_EQ(view.GetLink(0)->GetPartMatch(), 0);
}

TEST_F(MetadataTest, ALinkWhoseKeyNamesNothingDoesNotOpen) {
  DictionaryView& view = DefaultView(Keep(OpenOverPhysicalTables(u"server/")));
  DictionaryField& key = *view.FindFieldByQualifiedName(u"Orders.Customer");
  DictionaryLink& link = *view.GetLink(0);
  // The component names a link's key fields by text, and the link looks them up when it opens. A
  // changed name therefore makes the open fail, and the old name put back makes the same link
  // open.
  key.SetName(u"Buyer");
  EXPECT_FALSE(ScopedOpen(link));
  key.SetName(u"Customer");
  EXPECT_TRUE(ScopedOpen(link));
  EXPECT_THAT(link.GetFromFieldList(), ElementsAre(&key));
  EXPECT_EQ(link.GetToIndexCount(), 1u);
}

TEST_F(MetadataTest, RefusesWithoutAWordWhatItCannotOpen) {
  const CString version(kit::kMetadataSourceVersion);
  // There is no letter after the number, so the last character, '5', is read both as the minor
  // number and as the letter.
  EXPECT_EQ(Keep(OpenFrom(version + u"0.5")).GetVersion(), (DictionaryVersion{0, 5, '5'}));
  // The large numbers would pass if they were cut down: 65537 is 65536 + 1 and 4294967297 is 2^32
  // + 1, so both would become 1, and -4294967295 + 2^32 is 1 as well. They have to be compared
  // before they are narrowed.
  for (const char16_t* text : {u"2.0A", u"1.1C", u"65537.0A", u"1.65537B", u"4294967297.1B", u"1.4294967297B",
                               u"-4294967295.0A", u""}) {
    EXPECT_FALSE(OpenFrom(version + text)) << ToUtf8(text);
  }
  EXPECT_FALSE(OpenFrom(kit::kMetadataSourceUnknown));
  EXPECT_FALSE(OpenFrom(kit::kMetadataSourceSecured));
  const auto refusal = [](TextView source) {
    return OpenDictionaryAt(u"shop.dct\nSales", u"en", source).refusal;
  };
  EXPECT_EQ(refusal(kit::kMetadataSourceSecured), DictionaryRefusal::kSecured);
  EXPECT_EQ(refusal(version + u"1.1C"), DictionaryRefusal::kNewerFormat);
  // An unreadable version and an unknown source do fail to open, as shown above, but kNone says
  // that the document did not refuse by itself.
  EXPECT_EQ(refusal(version + u""), DictionaryRefusal::kNone);
  EXPECT_EQ(refusal(kit::kMetadataSourceUnknown), DictionaryRefusal::kNone);
  settings_.Set(u"Components", u"MetadataComponent", u"");
  EXPECT_FALSE(OpenFrom(u"server/"));
  EXPECT_THAT(messages_.lines, IsEmpty());
}

TEST_F(MetadataTest, TellsAnInteractiveUserOfASecuredDocument) {
  SetProcessSettings({DB_LOCATION_INTERACTIVE});
  EXPECT_FALSE(OpenFrom(kit::kMetadataSourceSecured));
  EXPECT_THAT(messages_.lines, ElementsAre("Permission Error: Opening Secured Panorels is not allowed.\n"));
}

TEST_F(MetadataTest, NoFailingCallLeavesAWrongModel) {
  constexpr int kMoreCallsThanAreMade = 200;
  const std::vector<std::string> whole = WholeOutline(*OpenOverPhysicalTables(u"server/"));
  int without_join_type = 0;
  // The number tells the component which of its calls is to fail. Once it exceeds the calls made,
  // nothing fails, so the last round has to open; an earlier one may refuse.
  for (int call = 1; call <= kMoreCallsThanAreMade; ++call) {
    const RefPtr<Dictionary> dictionary =
        OpenOverPhysicalTables(CString(kit::kMetadataSourceFailing) + IntegerText(call));
    ASSERT_TRUE(dictionary || call < kMoreCallsThanAreMade);
    if (!dictionary) continue;
    // A failed question for the join type leaves 0 and does not stop the open. That happens once
    // in each of the two views, which gives the count of 2 below.
    if (DefaultView(*dictionary).GetLink(0)->GetJoinType() == 0 ||
        dictionary->GetView(0)->GetLink(0)->GetJoinType() == 0) {
      ++without_join_type;
      continue;
    }
    // A lazy load that meets the failure is made good by the next.
    WholeOutline(*dictionary);
    EXPECT_EQ(WholeOutline(*dictionary), whole) << "call " << call;
  }
  EXPECT_EQ(without_join_type, 2);
}

}  // namespace
}  // namespace dictdriver
