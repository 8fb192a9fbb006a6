/*
 * Counts how often formulas are compiled when the fields of a view's table are fetched. The test
 * opens a dictionary with a chain of formulas, fetches the fields twice from the same view and
 * compares the counts read after each fetch.
 */
#include "driver/catalogue/catalogue.h"

#include <gmock/gmock.h>

#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/view.h"
#include "tests/driver/driver_fixture.h"

namespace dictdriver::driver {
namespace {

std::vector<uint64_t> CompileCounts(const DictionaryView& view) {
  std::vector<uint64_t> counts;
  for (const auto& column : view.GetFormulaFieldManager().GetFormulasTable().GetLoadedFields()) {
    counts.push_back(AsFormulaField(column.get())->GetFormulaHost().GetCompileCount());
  }
  return counts;
}

class Catalogue : public DriverTest {};

// Each formula adds one to the one before it, so that a compile of each alone would compile all before it.
TEST_F(Catalogue, TheFieldsOfATableCompileEachFormulaOnce) {
  constexpr int kLength = 40;
  kit::DictionaryBuilder builder;
  builder.AddTable({u"A", kit::InFile(u"A.dbf"), {{u"x", DB_TYPE_INT32}}});
  kit::ViewTablePlan chain{u"Chain", u"A", {}};
  for (int i = 0; i < kLength; ++i) {
    const CString name = u"F" + IntegerText(i);
    // F0 reads the field A.x and ends the chain; F3, for example, is {Chain.F2} + 1.
    builder.AddFormula({name, i > 0 ? u"{Chain.F" + IntegerText(i - 1) + u"} + 1" : u"{A.x}"});
    chain.fields.push_back({name, u'@' + name});
  }
  builder.AddToDefaultView(chain);
  const DictionaryView& view = Open(builder);
  const DbTableInfo table{.size = sizeof table, .name = u"Computed", .kind = DB_TABLE_OF_VIEW};

  EXPECT_EQ(FetchTableFields(view, table, u"en").size(), size_t{kLength});
  // Read after a first fetch, so that only what the second one adds is checked: one compile for
  // each formula, where compiling each alone would add 40 to F0 but 1 to F39.
  const std::vector<uint64_t> before = CompileCounts(view);
  EXPECT_EQ(FetchTableFields(view, table, u"en").size(), size_t{kLength});
  const std::vector<uint64_t> after = CompileCounts(view);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i] + 1) << i;
}

}  // namespace
}  // namespace dictdriver::driver
