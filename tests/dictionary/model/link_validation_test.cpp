/*
 * Checks what a link reports about itself: the finding of Validate, its warning text, its key type
 * and its one-line description. LinkOf loads the shop with one more link, opens that link and
 * leaves its view in view_, which the rest of the test reads. Dictionaries loaded earlier stay
 * held by the base class, so a further LinkOf call moves view_ on without ending them.
 */
#include "tests/dictionary/model/model_fixture.h"

namespace dictdriver {
namespace {

class LinkValidationTest : public ModelTest {
 protected:
  // The shop, with a file "Regions" and a table "Procedure" of file type 2, and this link, opened.
  DictionaryLink& LinkOf(const kit::LinkPlan& plan) {
    kit::SourcePlan procedure = kit::OnServer(u"lgodbc", u"MAIN", u"other");
    procedure.location.file_type = 2;
    view_ = &DefaultView(Load(
        Shop()
            .AddTable(
                {u"Regions", kit::InFile(u"r.dbf"), {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 6}}})
            .AddTable({u"Procedure", procedure, {{u"Id", DB_TYPE_INT32}}})
            .AddLink(plan)));
    EXPECT_TRUE(view_->GetLink(1)->Open());
    return *view_->GetLink(1);
  }

  DictionaryView* view_ = nullptr;
};

TEST_F(LinkValidationTest, NamesTheFirstThingThatIsWrong) {
  using enum CSErrorCode;
  // Both kLinkDuplicate rows start at Orders, where the shop's own link already starts. The last
  // row starts there too, but its empty index list is what gets reported.
  const std::pair<kit::LinkPlan, CSErrorCode> cases[] = {
      {{u"Customers", {u"Id"}, u"Orders", {u"Customer"}}, kOk},
      {{u"Orders", {}, u"Orders", {}}, kLinkToSameTable},
      {{u"Orders", {}, u"Regions", {u"Id"}}, kLinkDuplicate},
      {{u"Orders", {u"Id"}, u"Customers", {u"Id"}}, kLinkDuplicate},
      {{u"Customers", {u"Id", u"Name"}, u"Orders", {u"Id"}}, kLinkFieldCountMismatch},
      {{u"Procedure", {u"Id"}, u"Orders", {u"Id"}}, kLinkNeedsIndex},
      {{u"Orders", {u"Id"}, u"Regions", {}}, kLinkIndexMissing},
  };
  for (const auto& [plan, finding] : cases) {
    const DictionaryLink& link = LinkOf(plan);
    const LinkValidation result = link.Validate(*view_);
    EXPECT_EQ(result.finding, finding);
    EXPECT_EQ(result.valid, finding == kOk);
    EXPECT_EQ(result.text.has_value(), finding != kOk);
  }

  const DictionaryLink half(*view_, kNewID, view_->GetTable(0));
  EXPECT_EQ(half.Validate(*view_).finding, kLinkTableMissing);
  EXPECT_EQ(half.GetName(), u"Orders--->");
  EXPECT_EQ(half.GetFieldListText(), u"Orders (field (none)) is linked to  (index (none)).");
}

TEST_F(LinkValidationTest, KeysOfDifferentLengthsAreOnlyAWarning) {
  // Id takes 4 bytes on both sides, while Name takes 10 in Customers and 6 in Regions: 4 + 10 = 14
  // against 4 + 6 = 10.
  DictionaryLink& link = LinkOf({u"Customers", {u"Id", u"Name"}, u"Regions", {u"Id", u"Name"}});
  const LinkValidation result = link.Validate(*view_);
  EXPECT_TRUE(result.valid);
  EXPECT_EQ(result.text, u"The link's fields are 14 bytes long, but its index key is 10.");
  EXPECT_EQ(link.GetFieldListText(), u"Customers (fields Id, Name) is linked to Regions (index Id, Name).");
  EXPECT_TRUE(link.HasStringKey());
  EXPECT_FALSE(link.HasOtherLinksFromTable());

  link.RemoveFromField(link.GetFromField(1));
  link.RemoveToIndex(link.GetToIndex(1));
  EXPECT_TRUE(link.Open());
  EXPECT_FALSE(link.HasStringKey());
  EXPECT_FALSE(link.IsKeyCompatible());
  link.GetToIndex(0)->GetDescription().unique = 1;
  EXPECT_TRUE(link.IsKeyCompatible());

  // A new start table empties the list of start fields but leaves the index, so the description
  // has (none) on one side alone.
  link.SetFromTable(view_->FindTableByName(u"Orders"));
  EXPECT_TRUE(link.HasOtherLinksFromTable());
  EXPECT_EQ(link.GetFromKeyType(), 'C');
  EXPECT_EQ(link.GetFieldListText(), u"Orders (field (none)) is linked to Regions (index Id).");
}

}  // namespace
}  // namespace dictdriver
