/*
 * Tests edits to a loaded dictionary: renames, inserts, moves, copies and deletions of fields,
 * tables, views, links and formulas. Most load the sample shop, change it through the model, and
 * then compare searches or the text outline of a view with what the edit should have left. Several
 * compile a formula or open a link first, because the point is what happens to a reference that
 * has already been resolved.
 */
#include <memory>

#include "dictionary/model/database_field.h"
#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/watchers.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tolib/options.h"

namespace dictdriver {
namespace {

using testing::Contains;
using testing::ElementsAre;

using EditingTest = ModelTest;

TEST_F(EditingTest, SearchesFollowRenamesInsertsAndMoves) {
  Dictionary& dictionary = Load(Shop());
  DictionaryView& view = DefaultView(dictionary);
  DictionaryField* amount = view.FindFieldByQualifiedName(u"Orders.Amount");
  DictionaryTable& orders = *amount->GetTable();
  // Cleared so that the flag checked below can come from the rename alone.
  dictionary.ClearModified();

  amount->SetName(u"Net");
  EXPECT_TRUE(dictionary.IsModified());
  orders.SetName(u"Sales");
  EXPECT_EQ(view.FindFieldByQualifiedName(u"Orders.Net"), nullptr);
  EXPECT_EQ(view.FindFieldByQualifiedName(u"Sales.Net"), amount);
  // The source keeps the column name Amount but takes the new name of the table: renaming a field
  // does not change where its values come from.
  EXPECT_EQ(amount->DupSourceName(), u"Sales.Amount");

  const DictionaryField& copy = orders.InsertField(amount->CopyFor(orders), 0);
  // Both fields are now called Net; the copy stands at index 0 and is found first.
  EXPECT_EQ(orders.FindFieldByName(u"Net"), &copy);

  DictionaryTable& customers = *view.FindFieldByQualifiedName(u"Customers.Id")->GetTable();
  amount->MoveToTable(orders, customers);
  // The copy stays in Sales, while the moved field goes to the end of Customers and still has its
  // source in Sales.
  EXPECT_THAT(Outline(view), ElementsAre("Sales: Net=Sales.Amount Id=Sales.Id Customer=Sales.Customer",
                                         "Customers: Id=Customers.Id Name=Customers.Name Net=Sales.Amount",
                                         "Sales--->Customers: Customer [4] Id"));
  // Table ids 0 and 9999 both lead to the field, but the id of the table it has left gives null.
  // That also shows that the copy, which is still there, has an id of its own.
  EXPECT_EQ(view.FindFieldByID(amount->GetID(), 0), amount);
  EXPECT_EQ(view.FindFieldByID(amount->GetID(), orders.GetID()), nullptr);
  EXPECT_EQ(view.FindFieldByID(amount->GetID(), 9999), amount);
}

// The view searches by the present order of fields, whereas the manager remembers which field a
// name was resolved to. An insert must not silently point a formula at another field of the same
// name; a rename does end the old answer.
TEST_F(EditingTest, ANameInBracesKeepsTheFieldThatItFoundUntilARename) {
  Dictionary& dictionary = Load(Shop().AddFormula({u"A", u"{Orders.Amount}"}));
  DictionaryFormulaField& formula = Column(dictionary, u"A");
  ASSERT_EQ(formula.Compile(), CSErrorCode::kOk);
  DictionaryField* amount = formula.GetReferencedField(0);
  DictionaryTable& orders = *amount->GetTable();
  // Inserted ahead of the original under the same name, so the two ways of searching can give
  // different answers.
  const DictionaryField* copy = &orders.InsertField(amount->CopyFor(orders), 0);
  DictionaryView& view = DefaultView(dictionary);
  FormulaFieldManager& manager = view.GetFormulaFieldManager();
  EXPECT_EQ(view.FindFieldByQualifiedName(u"Orders.Amount"), copy);
  EXPECT_EQ(manager.FindFieldByQualifiedName(u"Orders.Amount"), amount);
  // Compiling again asks for the name anew and must still get the original.
  ASSERT_EQ(formula.Compile(), CSErrorCode::kOk);
  EXPECT_EQ(formula.GetReferencedField(0), amount);

  amount->SetName(u"Net");
  // With the original renamed, the old name is free and goes to the copy, which has kept it.
  EXPECT_EQ(manager.FindFieldByQualifiedName(u"Orders.Amount"), copy);
  EXPECT_EQ(manager.FindFieldByQualifiedName(u"Orders.Net"), amount);
  orders.SetName(u"Sales");
  // Renaming the table makes the names of its fields stale too, although the fields themselves are
  // unchanged.
  EXPECT_EQ(manager.FindFieldByQualifiedName(u"Orders.Net"), nullptr);
  EXPECT_EQ(manager.FindFieldByQualifiedName(u"Sales.Net"), amount);
  // The returned owner keeps the field alive here, so the null below comes from the removal and
  // not from the end of the field.
  const std::unique_ptr<DictionaryField> removed = orders.RemoveField(amount);
  EXPECT_EQ(manager.FindFieldByQualifiedName(u"Sales.Net"), nullptr);
}

TEST_F(EditingTest, FindsAnotherViewsFieldByItsSource) {
  Dictionary& dictionary =
      Load(Shop()
               .AddFormula({u"F", u"{Orders.Id}"})
               .AddView({u"V", {{u"T", {}, {{u"F", u"@F"}, {u"Who", u"Customers.Name"}}}}}));
  DictionaryView& view = *dictionary.GetView(0);
  DictionaryView& all = DefaultView(dictionary);
  // T.Who and Customers.Name have different names but the same source, and the source decides.
  EXPECT_EQ(all.FindMatchingField(*view.FindFieldByQualifiedName(u"T.Who")),
            all.FindFieldByQualifiedName(u"Customers.Name"));
  // V reads Orders.Id only inside formula F, and that is no match for the field itself.
  EXPECT_EQ(view.FindMatchingField(*all.FindFieldByQualifiedName(u"Orders.Id")), nullptr);
  EXPECT_THAT(view.CollectPhysicalTables(), ElementsAre(all.GetTable(1)->GetPhysicalTable()));
  // The fields reach further than the tables: T has just Customers.Name directly, but its formula
  // column brings in Orders.
  EXPECT_THAT(view.CollectFieldPhysicalTables(),
              ElementsAre(all.GetTable(0)->GetPhysicalTable(), all.GetTable(1)->GetPhysicalTable()));

  std::unique_ptr<DictionaryField> placeholder = DictionaryView::CreateDetachedField(7);
  EXPECT_EQ(placeholder->GetValueType(), DB_TYPE_STRING);
  std::vector<PhysDbTable*> tables;
  // A detached field belongs to no source table, so there is nothing to register.
  EXPECT_FALSE(static_cast<DictionaryDatabaseField&>(*placeholder).RegisterWithSourceTable(tables));
  // Takes the owner by reference and leaves it null.
  DictionaryView::DeleteDetachedField(placeholder);
  EXPECT_EQ(placeholder, nullptr);
}

TEST_F(EditingTest, ANewViewIsBuiltFromCopiesAndSaved) {
  Dictionary& dictionary = Load(Shop().AddFormula({u"f", u"1", u"F"}));
  DictionaryView& main = *dictionary.GetView(0);
  // Has the fields loaded before the table is copied below.
  ASSERT_NE(main.FindTableByName(u"Computed")->GetFieldList(), nullptr);

  DictionaryView& view = dictionary.AddView(std::make_unique<DictionaryView>(dictionary, kNewID, u"New"));
  view.AddTable(std::make_unique<DictionaryTable>(view, kNewID, *main.FindTableByName(u"Computed")));
  view.AddTable(std::make_unique<DictionaryTable>(view, kNewID, *main.GetTable(1)->GetPhysicalTable()));
  // A table made from a physical table has none of its own here, yet its fields keep Customers as
  // their source, as the outline shows.
  EXPECT_FALSE(view.GetTable(1)->GetPhysicalTable());
  // The link is opened before it is copied, so the copy is made from resolved fields.
  ASSERT_TRUE(main.GetLink(0)->Open());
  view.AddLink(std::make_unique<DictionaryLink>(view, kNewID, *main.GetLink(0)));

  // Read from a restored copy, so this checks what was saved as well as what was built. The link
  // still names Orders, which the new view does not contain.
  EXPECT_THAT(Outline(*Restore(Save(dictionary).value())->FindViewByName(u"New")),
              ElementsAre("Computed: F=@F", "Customers: Id=Customers.Id Name=Customers.Name",
                          "Orders--->Customers: Customer [4] Id"));
}

TEST_F(EditingTest, DocumentsAreNamedAfterTheirFilesAndMoveWithTheDictionary) {
  Dictionary& dictionary =
      Keep(MakeRef<Dictionary>(u"New", u"D:\\dicts\\new.dc5", u"", DictionaryVersion{}, 7));
  DictionaryView& view = dictionary.AddView(std::make_unique<DictionaryView>(dictionary, kNewID));
  const DictionaryQuery& query = view.AddQuery(
      std::make_unique<DictionaryQuery>(view, kNewID, std::nullopt, u"", u"D:\\docs\\sales.txt"));
  const DictionaryGraphic& copy = view.AddGraphic(std::make_unique<DictionaryGraphic>(view, kNewID, query));
  // Found by the file name without its directory and extension, as the name passed in was empty.
  EXPECT_EQ(view.FindQueryByName(u"sales"), &query);
  // View, query and graphic each ask for a new id; the third gets 10, three above the 7 given to
  // the dictionary.
  EXPECT_EQ(copy.GetID(), 10u);

  dictionary.RebasePaths();
  EXPECT_EQ(query.GetLocation().GetRelativeDirectory(), u"..\\docs\\");
  EXPECT_EQ(copy.GetLocation(), query.GetLocation());
}

TEST_F(EditingTest, ADeletedFormulaLeavesNothingPointingAtIt) {
  Dictionary& dictionary = Load(Shop()
                                    .AddFormula({u"old", u"1", u"Old"})
                                    .AddToDefaultView({u"F", {}, {{u"Shown", u"@old"}}})
                                    .AddLink({u"", {u"@old"}, u"Orders", {u"Id"}}));
  FormulaFieldManager& manager = DefaultView(dictionary).GetFormulaFieldManager();
  const auto [user, is_new] = manager.CreateFormulaField(u"user");
  EXPECT_TRUE(is_new);
  // Asking again for a name that exists reports that nothing new was made.
  EXPECT_FALSE(manager.CreateFormulaField(u"user").is_new);
  // Refers to the formula "old" indirectly, through the column F.Shown, so the deletion has to
  // reach through a table field.
  user->SetFormulaText(u"{F.Shown}");
  ASSERT_EQ(user->Compile(), CSErrorCode::kOk);
  ASSERT_TRUE(DefaultView(dictionary).GetLink(1)->Open());
  EXPECT_TRUE(manager.CompileAll());

  manager.DeleteFormula(manager.FindFormulaByName(u"old"));
  EXPECT_EQ(manager.FindColumn(u"Old"), nullptr);
  EXPECT_FALSE(user->GetFormulaHost().HasCode());
  EXPECT_TRUE(Failed(user->Compile()));
  // The link itself survives: its left side is now empty, while the Id on the right stays.
  EXPECT_THAT(Outline(DefaultView(dictionary)), Contains("Formulas--->Orders: [3] Id"));

  manager.FindFormulaByName(u"user")->SetName(u"renamed");
  // This formula was given no column name of its own, so its column follows the rename.
  EXPECT_EQ(manager.FindColumn(u"renamed"), user);
}

// Orders is held by a link and by the table Sales in view V. Both have to go before it can be
// deleted, whereas a formula that reads it is no obstacle and merely loses its code.
TEST_F(EditingTest, ATableIsDeletedOnlyOnceNothingNeedsIt) {
  Dictionary& dictionary =
      Load(Shop().AddFormula({u"F", u"{Orders.Id}"}).AddView({u"V", {{u"Sales", u"Orders"}}}));
  DictionaryView& view = DefaultView(dictionary);
  ASSERT_EQ(Column(dictionary, u"F").Compile(), CSErrorCode::kOk);

  const std::unique_ptr<DictionaryLink> link = view.RemoveLink(view.GetLink(0));
  // The link is gone, but V still shows Orders.
  EXPECT_FALSE(dictionary.DeleteTable(*view.GetTable(0)));
  dictionary.RemoveView(dictionary.GetView(0));
  EXPECT_TRUE(dictionary.DeleteTable(*view.GetTable(0)));

  EXPECT_THAT(Outline(view), ElementsAre("Customers: Id=Customers.Id Name=Customers.Name"));
  EXPECT_EQ(dictionary.GetPhysicalTableList().GetTableCount(), 1u);
  EXPECT_FALSE(Column(dictionary, u"F").GetFormulaHost().HasCode());
}

TEST_F(EditingTest, WatchersOutliveWhatTheyWatch) {
  RefPtr<Dictionary> dictionary = Open(Shop().AddView({u"V", {{u"T", u"Customers", {{u"A.B", u"Name"}}}}}));
  const TableWatcher table(*GetTableWatchers(*dictionary->GetView(0)).at(0));
  const std::unique_ptr<FieldWatcher> field = std::move(table.GetFieldWatchers().at(0));
  // The watcher is told that something is going away while the dictionary still lives, and must go
  // on answering as before.
  field->OnNotify(*dictionary->GetView(0), Notification::kGoingAway, 0);
  EXPECT_EQ(table.GetDisplayName(), u"T");
  // The field is named A.B, so the full name is T.A.B and the part before the last dot is T.A. The
  // name entry below keeps field and table apart correctly.
  EXPECT_EQ(field->GetTablePart(), u"T.A");
  EXPECT_EQ(field->MakeNameEntry(), (QualifiedNameEntry{u"A.B", u"T", DB_TYPE_STRING, 10}));

  // Gives up the reference held here; the watchers must then answer with empty values instead of
  // reaching into the model.
  dictionary = nullptr;
  EXPECT_FALSE(table.Open());
  EXPECT_EQ(table.GetName(), u"");
  EXPECT_EQ(field->GetQualifiedName(), u"");
  EXPECT_EQ(field->MakeNameEntry(), std::nullopt);
}

TEST_F(EditingTest, ADisplayNameFollowsTheOptionWhenThereIsADescription) {
  // A reference into the shared options, so each assignment below governs the calls that follow
  // it.
  FieldDisplay& option = DesignerOptions::Instance().GetDatabaseOptions().display_db_field_by;
  option = FieldDisplay::kNameAndDescription;
  EXPECT_EQ(GetDisplayNameString(u"Net", u"Net value"), u"Net [Net value]");
  option = FieldDisplay::kDescription;
  EXPECT_EQ(GetDisplayNameString(u"Net", u"Net value"), u"Net value");
  // Without a description the name stands in, even where only the description was asked for.
  EXPECT_EQ(GetDisplayNameString(u"Net", u""), u"Net");
  option = FieldDisplay::kName;
  EXPECT_EQ(GetDisplayNameString(u"Net", u"Net value"), u"Net");
}

}  // namespace
}  // namespace dictdriver
