/*
 * Loads dictionaries from planned rows and compares the model with an expected outline, then
 * damages or renumbers the rows to see what still loads. A dictionary opens with its tables and
 * links listed, while their fields and keys are read at the first open of each, so damage there
 * shows up in Open or Save and not in Load. Several tests also save the model, restore it and
 * expect the same answers from the copy. Shuffled rows, shared ids and repeated names make sure
 * that objects are matched by the right key.
 */
#include <functional>
#include <map>

#include "tests/dictionary/model/model_fixture.h"

namespace dictdriver {
namespace {

using testing::ElementsAre;

using LoadingTest = ModelTest;

// Numbers each kind of object on its own, so that kinds share their ids: `first`, then by `step`. Views keep
// their ids, since the lowest marks the default one. Positions get gaps.
void Renumber(kit::DictionaryRows& rows, uint32_t first, int step) {
  // Each kind has its own map from old to new ids. Two columns that refer to the same kind of
  // object must therefore be renumbered under the same Kind, or the reference and the record it
  // names would drift apart.
  enum Kind : uint8_t { kView, kTable, kField, kLink, kSource, kSourceField, kIndex };
  std::map<Kind, std::map<uint32_t, uint32_t>> new_ids;
  const auto renumber = [&](Kind kind, uint32_t& id) {
    auto& ids = new_ids[kind];
    // The size is read before the insertion, so new ids run first, first + step, first + 2 * step;
    // an id met before gets the number it already has. With 99,999,999 and -999,999 they are
    // 99,999,999, then 99,000,000, then 98,000,001: the unsigned arithmetic wraps and still ends
    // at the right 32-bit value. Zero stays zero, since it stands for no reference.
    if (id != 0 && kind != kView) id = ids.try_emplace(id, first + step * ids.size()).first->second;
  };
  const auto renumber_all = [&](auto& records, Kind kind, auto id) {
    for (auto& record : records) renumber(kind, record.*id);
  };
  const auto renumber_members = [&](std::vector<MemberRecord>& records, Kind owner, Kind member) {
    renumber_all(records, owner, &MemberRecord::owner_id);
    renumber_all(records, member, &MemberRecord::member_id);
    // Positions 0, 1, 2 become 1, 10, 19: the order is kept, but a position can no longer serve as
    // an index into a list.
    for (MemberRecord& record : records) record.position = record.position * 9 + 1;
  };
  // The order of these calls settles which new number an object gets, not whether the rows still
  // agree, because a membership and the record it names share one map.
  renumber_members(rows.view_tables, kView, kTable);
  renumber_members(rows.view_links, kView, kLink);
  renumber_members(rows.table_fields, kTable, kField);
  renumber_members(rows.link_indexes, kLink, kIndex);
  renumber_members(rows.physical_table_fields, kSource, kSourceField);
  renumber_members(rows.physical_table_indexes, kSource, kIndex);
  renumber_members(rows.index_fields, kIndex, kSourceField);
  renumber_all(rows.tables, kTable, &TableRecord::id);
  renumber_all(rows.tables, kSource, &TableRecord::physical_table_id);
  renumber_all(rows.fields, kField, &FieldRecord::id);
  renumber_all(rows.fields, kSourceField, &FieldRecord::physical_field_id);
  renumber_all(rows.links, kLink, &LinkRecord::id);
  renumber_all(rows.links, kSource, &LinkRecord::from_physical_table_id);
  renumber_all(rows.links, kSource, &LinkRecord::to_physical_table_id);
  renumber_all(rows.link_fields, kLink, &LinkFieldRecord::owner_id);
  renumber_all(rows.link_fields, kSourceField, &LinkFieldRecord::physical_field_id);
  renumber_all(rows.physical_tables, kSource, &PhysicalTableRecord::id);
  renumber_all(rows.field_descriptions, kSourceField, &PhysicalFieldRecord::id);
  renumber_all(rows.indexes, kIndex, &IndexRecord::id);
}

// Covers the four kinds of physical table in one model, with rows in shuffled order, so that lists
// have to be put in order by the stored positions. The expected lines follow the order of the
// plan.
TEST_F(LoadingTest, BuildsTheWholeModelFromShuffledRowsAndAllKindsOfTable) {
  const std::vector<kit::ColumnPlan> columns = {{u"B", DB_TYPE_INT32}, {u"A"}};
  const kit::DictionaryRows rows =
      kit::DictionaryBuilder()
          .SetName(u"Gesch\u00E4ft", u"All of it")
          .AddTable({u"Server", kit::OnServer(u"lgodbc", u"main", u"shop"), columns})
          .AddTable({u"File", kit::InFile(u"D:\\data\\file.dbf"), columns})
          .AddTable({u"DictLoc", kit::AtDictionaryLocation(u"D:\\data\\file.ddf"), columns})
          .AddTable({u"DirLoc", kit::AtDirectoryLocation(u"D:\\data\\all.dir"), columns})
          .AddLink({u"Server", {u"A", u"B"}, u"File", {u"B", u"A"}, kit::LinkJoin::kNotEqual})
          .AddLink({u"DictLoc", {u"B"}, u"DirLoc", {u"B"}})
          .AddFormula({u"@twice", u"{File.B} * 2", u"Twice"})
          .AddView({u"Sales",
                    {{u"Mixed", {}, {{u"Z", u"DirLoc.A"}, {u"Y", u"@@twice"}, {u"X", u"Server.B"}}},
                     {u"Whole", u"File"},
                     {u"Empty"}},
                    {{u"Open", u"D:\\docs\\open.qry"}, {u"Late", u"D:\\docs\\late.qry"}},
                    {{u"Logo", u"D:\\docs\\logo.bmp"}}})
          .AddView({u"Stock"})
          .ShuffleRows()
          .Rows();
  Dictionary& dictionary = Load(rows);

  EXPECT_EQ(dictionary.GetName(), u"Gesch\u00E4ft");
  EXPECT_EQ(dictionary.GetHelpText(), u"All of it");
  EXPECT_FALSE(dictionary.IsModified());
  EXPECT_EQ(dictionary.NextID(), rows.header[0].last_id + 1);
  ASSERT_EQ(dictionary.GetViewCount(), 2u);
  EXPECT_EQ(dictionary.FindViewByName(u"Stock"), dictionary.GetView(1));

  // A table that names a source but no columns lists the source's fields in their own order, B
  // before A. One that names neither has an empty list and still opens. The number in brackets is
  // the join type: 11 for kNotEqual, and 3 where the plan gives no join.
  EXPECT_THAT(
      Outline(*dictionary.GetView(0)),
      ElementsAre("Mixed: Z=DirLoc.A Y=@Twice X=Server.B", "Whole: B=File.B A=File.A",
                  "Empty:", "Server--->File: A B [11] B A", "DictLoc--->DirLoc: B [3] B",
                  "Open at D:\\docs\\open.qry", "Late at D:\\docs\\late.qry", "Logo at D:\\docs\\logo.bmp"));
  std::vector<PhysDbTableKind> kinds;
  for (const auto& table : DefaultView(dictionary).GetTableList()) {
    kinds.push_back(table->GetPhysicalTable()->GetKind());
  }
  using enum PhysDbTableKind;
  EXPECT_THAT(kinds, ElementsAre(kServer, kFile, kDictLoc, kDirLoc));
}

TEST_F(LoadingTest, IdsMayHaveGapsComeInAnyOrderAndBeSharedBetweenKinds) {
  const kit::DictionaryBuilder builder =
      Shop()
          .AddLink({u"Customers", {u"Name", u"Id"}, u"Orders", {u"Amount", u"Id"}})
          .AddFormula({u"twice", u"{Orders.Amount} * 2", u"Twice"})
          .AddToDefaultView({u"Figures", u"Orders", {{u"Double", u"@twice"}}})
          .AddView(
              {u"V", {{u"Whole", u"Customers"}, {u"Mixed", {}, {{u"A", u"Orders.Id"}, {u"B", u"@twice"}}}}});
  // Takes the default view as well as the further one, since formula fields and whole tables occur
  // in both.
  const auto outlines = [](Dictionary& dictionary) {
    return std::pair(Outline(DefaultView(dictionary)), Outline(*dictionary.GetView(0)));
  };
  const auto expected = outlines(Load(builder));
  // The first pair makes small ids that rise from 1 in each kind, so the kinds collide as much as
  // possible. The second makes large ids that fall, so the order of ids is the reverse of the
  // order in which they are met.
  for (const auto& [first, step] : {std::pair(1u, 1), std::pair(99'999'999u, -999'999)}) {
    kit::DictionaryRows rows = builder.Rows();
    Renumber(rows, first, step);
    Dictionary& dictionary = Load(rows);
    EXPECT_EQ(outlines(dictionary), expected) << first;
    // The restored copy is kept until the test ends, and must match the model that was built from
    // the rows before they were renumbered.
    EXPECT_EQ(outlines(Keep(Restore(Save(dictionary).value()))), expected) << first;
  }
}

TEST_F(LoadingTest, FieldsLoadAtTheFirstOpenAndAnswerForTheirSource) {
  Dictionary& dictionary = Load(
      Shop().AddView({u"V", {{u"People", u"Customers", {{u"A.B", u"Name"}, {u"Told", u"Name", u"Own"}}}}}));
  DictionaryView& view = *dictionary.GetView(0);
  DictionaryTable& table = *view.GetTable(0);
  // The table has not been opened yet, so its own lookup has no fields to search. The lookup
  // through the view below loads them.
  EXPECT_EQ(table.FindFieldByName(u"A.B"), nullptr);

  // The table's name ends at the first dot and the rest is the field's name: "People" and "A.B".
  const DictionaryField* field = view.FindFieldByQualifiedName(u"People.A.B");
  ASSERT_NE(field, nullptr);
  // The lookup gives back its own open, yet the fields it loaded stay, so the pointer can still be
  // used.
  EXPECT_EQ(table.GetOpenCount(), 0u);
  EXPECT_EQ(field->GetValueType(), DB_TYPE_STRING);
  EXPECT_EQ(field->GetValueSize(), 10u);
  EXPECT_TRUE(field->IsServerField());
  // No help text was planned for this field, so the answer is that of the source column. The next
  // field has a text of its own, which wins.
  EXPECT_EQ(field->GetHelpText(), u"In full");
  EXPECT_EQ(table.GetField(1)->GetHelpText(), u"Own");
  EXPECT_EQ(table.GetPhysicalTable()->GetName(), u"Customers");

  // In turn: no dot, a table in the wrong case, a field in the wrong case, an empty field name and
  // an empty text. Both parts of the name are matched by exact case.
  for (const TextView name : {u"People", u"people.Told", u"People.told", u"People.", u""}) {
    EXPECT_EQ(view.FindFieldByQualifiedName(name), nullptr) << ToUtf8(name);
  }
  EXPECT_EQ(table.GetFieldList()->size(), 2u);
}

TEST_F(LoadingTest, OneMissingRecordLeavesATableWithoutFieldsEveryTime) {
  using Rows = kit::DictionaryRows;
  // The rows at the back belong to Customers, the last table that Shop adds, so each damage hits
  // its Name field and leaves Orders whole. The ids 999 and 0 both name no physical field.
  const std::function<void(Rows&)> damages[] = {
      [](Rows& rows) { rows.table_fields.pop_back(); },
      [](Rows& rows) { rows.fields.pop_back(); },
      [](Rows& rows) { rows.fields.back().physical_field_id = 999; },
      [](Rows& rows) { rows.fields.back().physical_field_id = 0; },
      [](Rows& rows) { rows.field_descriptions.pop_back(); },
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(&damage - damages);
    Rows rows = Shop().Rows();
    damage(rows);
    DictionaryView& view = *Load(rows).GetView(0);
    DictionaryTable& table = *view.FindTableByName(u"Customers");
    EXPECT_FALSE(table.Open());
    // One field could still be read, but a short list would look like a complete one, so the table
    // has no list at all.
    EXPECT_EQ(table.GetFieldList(), nullptr);
    EXPECT_EQ(table.GetFieldCount(), 0u);
    // Orders is on the same server and must not suffer from the damage to its neighbour.
    EXPECT_NE(view.FindFieldByQualifiedName(u"Orders.Id"), nullptr);
  }
}

TEST_F(LoadingTest, FieldTablesThatCannotBeOpenedFailOnlyThatLoad) {
  Dictionary& dictionary = Load(Shop());
  DictionaryView& view = DefaultView(dictionary);
  // Points the dictionary's index table at another data file while the dictionary is open, which
  // makes later reads fail without touching the stored rows.
  const auto move_indexes_to = [&](const CString& path) {
    dictionary.GetTables().GetTable(TableId::kIndexes).SetPath(TableFile::kData, path);
  };
  // The second try has to succeed on the same object, so a failed load must leave behind neither a
  // half-filled list nor a note that loading was already tried.
  const auto expect_only_the_second_try_opens = [&](auto& member) {
    move_indexes_to(folder_.PathOf(u"missing.dbf"));
    EXPECT_FALSE(ScopedOpen(member));
    move_indexes_to(MakeTableFileName(dictionary.GetTempBaseName(), TableId::kIndexes, TableFileKind::kData));
    EXPECT_TRUE(ScopedOpen(member));
  };
  for (const auto& table : view.GetTableList()) expect_only_the_second_try_opens(*table);
  expect_only_the_second_try_opens(*view.GetLink(0));
  EXPECT_THAT(Outline(view), ElementsAre("Orders: Id=Orders.Id Customer=Orders.Customer Amount=Orders.Amount",
                                         "Customers: Id=Customers.Id Name=Customers.Name",
                                         "Orders--->Customers: Customer [4] Id"));
}

TEST_F(LoadingTest, ALinkWithAMissingPartNeitherOpensNorSaves) {
  using Rows = kit::DictionaryRows;
  // Row 0 of link_fields and of link_indexes belongs to the shop's own link, so row 1 is the first
  // of the added link.
  const std::function<void(Rows&)> damages[] = {
      [](Rows& rows) { rows.link_fields.pop_back(); },
      [](Rows& rows) { rows.link_fields[1].physical_field_id = 999; },
      [](Rows& rows) { rows.link_fields[1].physical_field_id = 0; },
      [](Rows& rows) { rows.link_indexes.pop_back(); },
      [](Rows& rows) { rows.link_indexes[1].member_id = 999; },
      [](Rows& rows) { rows.links.back().to_physical_table_id = 999; },
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(&damage - damages);
    Rows rows = Shop().AddLink({u"Customers", {u"Id", u"Name"}, u"Orders", {u"Id", u"Amount"}}).Rows();
    damage(rows);
    Dictionary& dictionary = Load(rows);
    DictionaryLink& link = *DefaultView(dictionary).GetLink(1);
    EXPECT_FALSE(link.Open());
    // The second try would succeed if the first had left the parts it did find and marked the link
    // as loaded.
    EXPECT_FALSE(link.Open());
    EXPECT_EQ(link.GetFromFieldCount() + link.GetToIndexCount(), 0u);
    // Saving needs the complete link, and fails as a whole instead of writing the link without its
    // key.
    EXPECT_FALSE(Save(dictionary));
  }
}

TEST_F(LoadingTest, ALinkMayStartAtAFormulaEvenOneThatDoesNotCompile) {
  // The text "1 +" is no complete expression, but the link needs just the formula's column, which
  // exists whether or not the text compiles. An empty table name in the plan stands for the
  // formulas, which the outline calls "Formulas".
  Dictionary& dictionary = Load(Shop()
                                    .AddFormula({u"key", u"1 +", u"Key"})
                                    .AddLink({u"", {u"@key"}, u"Customers", {u"Id"}})
                                    .AddView({u"V"}));
  EXPECT_THAT(Outline(*dictionary.GetView(0)),
              ElementsAre("Orders--->Customers: Customer [4] Id", "Formulas--->Customers: Key [3] Id"));
  // The link that starts at the formula is not in this view after a save; the link between two
  // tables is.
  EXPECT_THAT(Outline(*Restore(Save(dictionary).value())->GetView(0)),
              ElementsAre("Orders--->Customers: Customer [4] Id"));
}

TEST_F(LoadingTest, EachFormulaKeepsItsOwnColumnWhateverTheNames) {
  // With its two quotes the text is 1,402 characters long and has to come back complete, from the
  // file and from the saved copy.
  const CString long_text = u'"' + CString(1400, u'x') + u'"';
  // The column of formula "a" has the name of formula "b", and "d" is added twice under two column
  // names. Pairing columns with formulas by column name alone would mix up the first two.
  Dictionary& loaded = Load(Shop()
                                .AddFormula({u"a", u"1", u"b"})
                                .AddFormula({u"b", u"2", u"c"})
                                .AddFormula({u"d", u"3", u"First"})
                                .AddFormula({u"d", long_text, u"Second", u"Wins"})
                                .AddView({u"V"}));
  for (Dictionary* dictionary : {&loaded, &Keep(Restore(Save(loaded).value()))}) {
    std::vector<CString> formulas;
    for (const auto& definition : DefaultView(*dictionary).GetFormulaFieldManager().GetFormulaList()) {
      const DictionaryFormulaField& column = *definition->GetBoundColumn();
      EXPECT_EQ(column.GetFormulaText(), definition->GetFormulaText());
      formulas.push_back(definition->GetName() + u' ' + column.GetName() + u' ' + column.GetFormulaText());
    }
    EXPECT_THAT(formulas, ElementsAre(u"a b 1", u"b c 2", u"d Second " + long_text));
    // The name "b" is both a column, with text 1, and a formula, with text 2: the column is found
    // first. No column is called "d", so that name finds the formula's column, and the later of
    // the two definitions has replaced the earlier.
    EXPECT_EQ(Column(*dictionary, u"b").GetFormulaText(), u"1");
    EXPECT_EQ(Column(*dictionary, u"d").GetHelpText(), u"Wins");
  }
}

TEST_F(LoadingTest, AFieldKeepsItsFormulaWhenTwoColumnsHaveOneName) {
  kit::DictionaryRows rows = Shop()
                                 .AddFormula({u"net", u"1"})
                                 .AddFormula({u"gross", u"2"})
                                 .AddView({u"V", {{u"Sums", {}, {{u"Net", u"@net"}, {u"Gross", u"@gross"}}}}})
                                 .Rows();
  // From here on the column name cannot tell the two formulas apart, so each field has to reach
  // its column through the formula it refers to.
  for (FormulaRecord& formula : rows.formulas) formula.field_name = u"Total";
  Dictionary& loaded = Load(rows);
  for (Dictionary* dictionary : {&loaded, &Keep(Restore(Save(loaded).value()))}) {
    std::vector<CString> texts;
    for (const auto& field : *dictionary->GetView(0)->GetTable(0)->GetFieldList()) {
      texts.push_back(AsFormulaField(field.get())->FindColumn()->GetFormulaText());
    }
    EXPECT_THAT(texts, ElementsAre(u"1", u"2"));
  }
}

}  // namespace
}  // namespace dictdriver
