/*
 * Checks the lists of tables and the links between them that a designer shows, both built over one
 * definition set. The list hands out shared tables, and a link's two ends hold on to them, which
 * decides whether the list may let them go.
 */
#include <gtest/gtest.h>

#include "physdb/connection/designer/link_set.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver {
namespace {

class Designer : public testing::Test {
 protected:
  Designer() {
    const std::vector<PhysDbFieldDef> fields = {{.name = u"Id"}, {.name = u"Name"}};
    definitions_.AddTable({.id = 1, .alias = u"Two", .name = u"c.dbf", .fields = fields});
    // The index names fields 1 and 7, but the table has just fields 0 and 1. The 7 is dropped, so
    // one index field, Name, remains.
    definitions_.AddTable(
        {.id = 2, .alias = u"three", .name = u"a.dbf", .fields = fields, .indexes = {{{}, {1, 7}}}});
    definitions_.AddTable({.id = 3, .alias = u"One", .name = u"B.dbf"});
  }

  PhysDbDefinitionSet definitions_;
  DatabaseOptions options_;
};

TEST_F(Designer, ListsTablesAsTheOptionsAsk) {
  DesignerTableList list(definitions_);
  // Sorted by file name without regard to case: a.dbf, B.dbf, c.dbf. The text shown is still the
  // alias.
  EXPECT_EQ(list.JoinWithCommas(options_), u"three,One,Two");
  const DesignerTable& indexed = *list.GetListToShow(options_)[0];
  ASSERT_EQ(indexed.GetEntries().front().GetFields().size(), 1U);
  EXPECT_EQ(indexed.GetEntries().front().GetFields()[0]->name, u"Name");

  options_.display_db_field_by = FieldDisplay::kDescription;
  // With descriptions on display the alias is the sort key. Without sorting, the order is that of
  // the definitions.
  EXPECT_EQ(list.JoinWithCommas(options_), u"One,three,Two");
  EXPECT_TRUE(list.Remove(indexed));
  options_.sort_table_names = false;
  EXPECT_EQ(list.JoinWithLineBreaks(options_), u"Two\r\nOne");
}

TEST_F(Designer, ALinkHoldsItsTablesAndIsValidated) {
  const kit::CapturedMessages shown;
  options_.sort_table_names = false;
  DesignerTableList list(definitions_);
  {
    DesignerLinkSet link;
    EXPECT_EQ(link.Validate(definitions_), CSErrorCode::kLinkTableMissing);
    // Unsorted, entry 0 is Two and entry 1 is three, the table with an index.
    link.from.SetTable(list.GetListToShow(options_)[0]);
    link.to.SetTable(list.GetListToShow(options_)[1]);
    EXPECT_FALSE(link.from.Add(2) || link.from.InsertAt(0, 1));
    EXPECT_TRUE(link.from.Add(0));
    EXPECT_EQ(link.Validate(definitions_), CSErrorCode::kLinkNeedsIndex);
    EXPECT_EQ(shown.lines.size(), 3U);

    link.to.Add(1);
    link.index_number = 0;
    EXPECT_EQ(link.Validate(definitions_), CSErrorCode::kOk);
    EXPECT_EQ(link.ToLinkDefinition()->index_fields, std::vector<uint16_t>{1});
    // The link still holds two of the tables, so the list refuses. Once the link's scope ends, the
    // same call succeeds.
    EXPECT_FALSE(list.RemoveAll());
  }
  EXPECT_TRUE(list.RemoveAll());
}

}  // namespace
}  // namespace dictdriver
